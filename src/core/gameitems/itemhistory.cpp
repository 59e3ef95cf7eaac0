/*
 * Sets an override item against the original in the game's archives and rebuilds, from the
 * installer's records, the versions between the two. compareWithOriginal fetches both ends,
 * compares them and hands them to historyOf, which walks the records in order and turns a backup
 * copy it can read into a version, with a diff from the one before. originalOf tells whether a
 * given file is such an override item. A backup copy that cannot be read becomes a note, while an
 * end that cannot be read is an error.
 */
#include "gameitems/itemhistory.h"

#include "base/nocasepath.h"
#include "game/gameresources.h"
#include "game/resourcename.h"
#include "game/restype.h"
#include "item/fieldvalues.h"
#include "text/nocase.h"

#include <algorithm>
#include <system_error>

namespace varnholt::item {

namespace {

std::string joined(const std::vector<game::InstalledComponent>& components) {
    std::string text;
    for (const game::InstalledComponent& c : components)
        text += (text.empty() ? "" : " + ") + c.text();
    return text;
}

} // namespace

// A backup copy shows the item before its component, so reading one closes the step of the
// components met earlier. With records A (no copy), B (copy) and C (copy) the versions are the
// original, before B, before C and the current file, and the three steps are labelled A, B and C.
ItemHistory historyOf(const game::InstallRecords& records, ItemVersion original,
                      ItemVersion current, game::GameKind kind) {
    ItemHistory history;
    history.logFound = !records.log.empty();
    history.notes = records.notes;
    history.versions.push_back(std::move(original));
    // The components since the last version kept: their changes make the next step.
    std::vector<game::InstalledComponent> pending;
    // With components pending, a step is made even when the bytes are equal, so that a recorded
    // component is not lost from the history; its diff is then between equal bytes.
    const auto step = [&](ItemVersion next) {
        // A version that is the last one again, which no component claims, is no step.
        if (pending.empty() && next.bytes == history.versions.back().bytes)
            return;
        HistoryStep made;
        made.label = pending.empty() ? std::string(NoRecordLabel) : joined(pending);
        made.components = pending;
        made.from = history.versions.size() - 1;
        history.versions.push_back(std::move(next));
        made.to = history.versions.size() - 1;
        // `next` has been moved into the list by now, so both sides are read from there.
        made.diff =
            diffItems(history.versions[made.from].bytes, history.versions[made.to].bytes, kind);
        history.steps.push_back(std::move(made));
    };
    for (const game::ComponentRecord& record : records.changes) {
        if (record.backupCopy) {
            auto bytes = readWholeFile(*record.backupCopy);
            if (bytes.ok()) {
                step({"the copy kept before " + record.component.script + " component " +
                          std::to_string(record.component.number),
                      std::move(bytes.value)});
                // Replaced, not appended to: the step just closed has used up the earlier
                // components.
                pending = {record.component};
                continue;
            }
            // Without its copy the component joins those pending, and its change merges into the
            // next step, labelled "A + B" if A was waiting already.
            history.notes.push_back(record.component.text() + ": its backup copy " +
                                    game::utf8Name(*record.backupCopy) + ": " + bytes.error);
        }
        pending.push_back(record.component);
    }
    // Closes the chain at the override file. With no records at all this is the one step, under
    // NoRecordLabel, or none when the bytes equal the original's.
    step(std::move(current));
    return history;
}

std::optional<std::string> originalOf(const game::GameResources& resources,
                                      const std::filesystem::path& file) {
    const std::string name = game::utf8Name(file);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || !text::sameNoCase(name.substr(dot + 1), "itm"))
        return std::nullopt;
    const std::string stem = name.substr(0, dot);
    const auto found = resources.find(stem, game::restype::Itm);
    if (!found || !found->inOverride() || !resources.key().find(stem, game::restype::Itm))
        return std::nullopt;
    std::error_code ec;
    // Compares the files themselves, not the spelling of their paths; an item of the same name in
    // another folder gives nothing, and so does an error.
    if (!std::filesystem::equivalent(found->overrideFile, file, ec))
        return std::nullopt;
    return stem;
}

game::Outcome<OriginalComparison> compareWithOriginal(game::GameResources& resources,
                                                      std::string_view name, game::GameKind kind) {
    using Compared = game::Outcome<OriginalComparison>;
    const std::string shown = text::upperText(name) + ".ITM";
    const auto keyed = resources.key().find(name, game::restype::Itm);
    if (!keyed)
        return Compared::failure(shown +
                                 ": the game's archives hold no such item, so it has no original");
    const auto found = resources.find(name, game::restype::Itm);
    if (!found || !found->inOverride())
        return Compared::failure(shown + ": the game reads it from its archive; there is no "
                                         "override file to compare");
    OriginalComparison compared;
    compared.fileName = game::nameText(keyed->name) + ".ITM";
    const auto biff = keyed->locator.biffIndex();
    // An index past the key's table leaves the archive's name empty rather than failing the
    // comparison.
    if (biff < resources.key().biffs().size())
        compared.archive = resources.key().biffs()[biff].fileName;
    compared.overrideFile = found->overrideFile;
    // The override file stands before this copy for the game, so the archive is asked by name.
    auto original = resources.readFromArchive(name, game::restype::Itm);
    if (!original.ok())
        return Compared::failure(original.error);
    auto current = readWholeFile(found->overrideFile);
    if (!current.ok())
        return Compared::failure(game::utf8Name(found->overrideFile) + ": " + current.error);
    compared.original = std::move(original.value);
    compared.current = std::move(current.value);
    compared.diff = diffItems(compared.original, compared.current, kind);

    // Only the label gets forward slashes; `compared.archive` stays as the key spells it.
    std::string archive = compared.archive;
    std::replace(archive.begin(), archive.end(), '\\', '/');
    const std::string overrideName = game::utf8Name(found->overrideFile.parent_path()) + "/" +
                                     game::utf8Name(found->overrideFile);
    compared.history = historyOf(game::readInstallRecords(resources.folder(), shown),
                                 {"the original in " + archive, compared.original},
                                 {overrideName, compared.current}, kind);
    return Compared::success(std::move(compared));
}

} // namespace varnholt::item
