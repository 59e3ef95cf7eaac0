#pragma once

#include "base/outcome.h"
#include "item/itempatch.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>

class QWidget;

namespace varnholt {

class GameSession;
class ItemSaver;
class Messages;
struct ItemDocument;

/// File/Export Changes as Patch…: the open item's changes written as the mod installer's patch,
/// from the file as last saved against a base, each base the window offers: the game's original
/// (for an override file of an item the game's archives hold) and the file as this opening read
/// it. The patch is shown before anything is written (frmPatch); without a change against any
/// base the window says there is nothing to patch.
class PatchExport final : public QObject {
    Q_OBJECT

public:
    /// What makes the patch of `edited` against `base`: item::makePatch.
    using Maker = std::function<Outcome<item::ItemPatch>(std::span<const std::uint8_t> base,
                                                         std::span<const std::uint8_t> edited,
                                                         const item::PatchOptions& options)>;

    PatchExport(QWidget& owner, Messages& messages, const ItemDocument& doc, const ItemSaver& saver,
                GameSession& session);
    ~PatchExport() override;

    /// Makes the patches with another maker (tests give one whose text they know).
    void setMaker(Maker maker) { mMaker = std::move(maker); }

    /// Shows the patch of the open item, whose file the status bar names `fileName`; `archived`
    /// for an item read from the game's archives, `unsavedEdits` while the window holds edits
    /// the file does not (the patch leaves them out, and says so).
    void run(const QString& fileName, bool archived, bool unsavedEdits);

private:
    /// The file Save offers: the patch's name in the folder the last patch went to, else in
    /// the game's folder for an item of an override folder (where mods' folders lie), else in
    /// the item's folder.
    std::filesystem::path offeredFile(const QString& itemName) const;

    QWidget& mOwner;
    Messages& mMessages;
    const ItemDocument& mDoc;
    const ItemSaver& mSaver;
    GameSession& mSession;
    Maker mMaker;
    /// Where the last patch of this run was written.
    std::filesystem::path mLastFolder;
};

} // namespace varnholt
