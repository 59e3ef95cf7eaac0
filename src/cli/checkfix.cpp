// check --fix: the sound fixes of the problem list, written into the file in place.

#include "checkfix.h"

#include "commandline.h"
#include "output.h"

#include "gameitems/itemproblems.h"
#include "gameitems/itemrules.h"
#include "item/fieldvalues.h"
#include "item/itemlayout.h"
#include "item/rewrite.h"

#include <cstdio>

namespace varnholt::cli {

// Carries one item through plan, backup, write and re-check. The bytes read at the start serve
// every stage: the plan is made from them, the backup stores them, and writeEdits receives them
// together with the edits. The problems left are then judged on a patched copy in memory, so the
// file is not read a second time.
int fixItemFile(const std::string& file, const item::GameLookup* game,
                const item::BackupPlace& backup) {
    const auto bytes = item::readWholeFile(pathOf(file));
    if (!bytes.ok()) {
        printError(file + ": " + bytes.error);
        return ExitFailure;
    }
    const item::FixPlan plan = item::planFixes(bytes.value, game);
    std::vector<std::uint8_t> now = bytes.value;
    if (!plan.edits.empty()) {
        std::filesystem::path kept;
        // With an empty root `kept` stays empty as well, which later suppresses the backup line.
        if (!backup.root.empty()) {
            const auto made = item::makeBackup(backup, pathOf(file), bytes.value);
            if (!made.ok()) {
                printError(file + ": no backup could be made (" + made.error +
                           "); nothing was written");
                return ExitFailure;
            }
            kept = made.value;
        }
        const item::EditResult result = item::writeEdits(pathOf(file), bytes.value, plan.edits);
        if (result.kind != item::EditStatus::Saved) {
            printError(file + ": " + result.error);
            return ExitFailure;
        }
        // Reached only once the write reports Saved, so the copy repeats edits that went to disk.
        // Edits overwrite bytes at their offset and never insert, so the size and the later
        // offsets hold.
        for (const item::Edit& edit : plan.edits)
            std::copy(edit.bytes.begin(), edit.bytes.end(),
                      now.begin() + static_cast<std::ptrdiff_t>(edit.offset));
        for (const item::Finding& fixed : plan.fixed)
            std::printf("%s: fixed %s: %s (%s)\n", file.c_str(), fixed.problem.field.c_str(),
                        printableText(fixed.problem.text).c_str(),
                        std::string(item::itemRule(fixed.rule).fix).c_str());
        if (!kept.empty())
            std::printf("%s: backup: %s\n", file.c_str(), printablePath(kept).c_str());
    }
    int exitCode = ExitSuccess;
    // The structures are located anew in `now`, since the edits may have changed the bytes they
    // are found by.
    for (const item::Problem& p : item::findProblems(now, item::locateStructures(now), game)) {
        std::printf("%s: %s: %s\n", file.c_str(), p.field.c_str(), printableText(p.text).c_str());
        exitCode = ExitFailure;
    }
    return exitCode;
}

} // namespace varnholt::cli
