#pragma once

#include "commandline.h"

#include "gameitems/itembatch.h"

#include <span>
#include <string>

namespace varnholt::cli {

/// Whether the command line edits the game's items a query keeps (--where QUERY) rather than
/// one file. The options of a batch (--game, --lang, --patch) without --where are a usage
/// error.
bool isBatch(const CommandLine& line);

/// Runs the edit over every item of the game (--game DIR, else the first found) that the query
/// of --where keeps: lists the changes with --dry-run, prints one installer patch with --patch,
/// else writes them as one batch with its backup set (under --backup-dir DIR, else the user's
/// data folder). `arguments` are the command's, kept with the batch. The exit code.
int runBatch(const CommandLine& line, game::BatchEdit edit, std::string_view command,
             std::span<const std::string> arguments);

} // namespace varnholt::cli
