#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class QWidget;

namespace varnholt {

namespace game {
class GameData;
}

class EditorActions;
class FileAccess;
class frmItemView;
class GameIcons;
class ItemPanels;
class ItemTreeModel;
class WindowBoxes;

/// The main window's link to the view of the whole item: it makes the view on first use, ties
/// the item's history to Undo, Redo and Save, gives the view the game, and shows the open item
/// in it. Until the view is made, nothing here does anything.
class ItemViewLink : public QObject {
    Q_OBJECT

public:
    ItemViewLink(QWidget& window, EditorActions& actions);
    ~ItemViewLink() override;

    /// The view; null until made.
    frmItemView* view() const { return mView; }
    /// The view's model of the item; null until the view is made.
    ItemTreeModel* model() const;
    /// Makes the view, which edits the fields of the window's boxes through `panels`: before
    /// the item's structures move, `check` takes the boxes as Save takes them; after, `reload`
    /// shows the item again from its new bytes.
    frmItemView& make(ItemPanels& panels, std::function<bool()> check,
                      std::function<void(std::span<const std::uint8_t>)> reload);

    /// The game's names, texts, pictures and resources for the view.
    void giveGame(game::GameData* game, GameIcons* icons);
    /// Shows the bytes the open item was read from (`length` is the file's length, which
    /// may be too large for them to have been read).
    void show(const std::vector<std::uint8_t>& bytes, std::int64_t length, bool readOnly);
    /// Shows no item; `why`, when not empty, says why.
    void clear(const QString& why = {});
    /// Reads the item's file whole after a save wrote it anew; when that fails the view shows
    /// no item and says why.
    std::optional<std::vector<std::uint8_t>> readBack(const std::filesystem::path& file,
                                                      FileAccess& files);
    /// The view shows the file as it now is, with no edits of its own; its history stays.
    void fileSaved(std::vector<std::uint8_t> bytes);
    /// No edits for an item that cannot be saved, nor an undo of one.
    void setReadOnly(bool readOnly);
    /// The window's boxes were edited.
    void boxesEdited();
    /// Whether the view shows an item, and whether its effects or abilities were added,
    /// removed or moved.
    bool hasItem() const;
    bool reshaped() const;
    /// Edits made before the view had the item are not in its history: undoing all of it does
    /// not give the file back.
    void historyNotClean();

signals:
    /// The history reached or left its clean point: the item is as saved, or not.
    void historyClean(bool clean);
    /// An edit in the view, an edit of the item as one typed in a box.
    void edited();

private:
    QWidget& mWindow;
    EditorActions& mActions;
    frmItemView* mView = nullptr;
    std::unique_ptr<WindowBoxes> mBoxes;
};

} // namespace varnholt
