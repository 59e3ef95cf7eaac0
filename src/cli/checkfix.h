#pragma once

#include <string>

namespace varnholt::item {
class GameLookup;
struct BackupPlace;
} // namespace varnholt::item

namespace varnholt::cli {

/// check --fix on one item file: every problem that has a sound fix is fixed in place with the
/// checked write set uses, after a backup of the file as it was in `backup` (none when its root
/// is empty), each fix printed ("FILE: fixed FIELD: problem (what was done)") and then the
/// backup ("FILE: backup: PATH"); then the problems left are listed as check lists them. Nothing
/// is written when the backup cannot be made. Gives the exit code: 1 when a problem is left or
/// the file cannot be read or written, else 0.
int fixItemFile(const std::string& file, const item::GameLookup* game,
                const item::BackupPlace& backup);

} // namespace varnholt::cli
