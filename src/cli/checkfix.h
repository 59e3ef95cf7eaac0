#pragma once

#include <string>

namespace varnholt::item {
class GameLookup;
}

namespace varnholt::cli {

/// check --fix on one item file: every problem that has a sound fix is fixed in place with the
/// checked write set uses, each fix printed ("FILE: fixed FIELD: problem (what was done)"),
/// then the problems left are listed as check lists them. Gives the exit code: 1 when a
/// problem is left or the file cannot be read or written, else 0.
int fixItemFile(const std::string& file, const item::GameLookup* game);

} // namespace varnholt::cli
