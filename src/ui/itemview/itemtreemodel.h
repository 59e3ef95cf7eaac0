#pragma once

#include "base/gamekind.h"
#include "effects/effectmeaning.h"
#include "item/fieldvalues.h"
#include "item/itemlayout.h"
#include "itemview/itemhistory.h"

#include <QAbstractItemModel>
#include <QPixmap>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

class QUndoStack;

namespace varnholt {

namespace item {
struct ItemShape;
}

class HeldFields;

/// What the item view asks of the game in use; every member may be empty (no game).
struct ItemViewGame {
    game::GameKind kind = game::GameKind::Unknown;
    /// The game's text of a string number; nothing when the game has none.
    std::function<std::optional<QString>(std::uint32_t)> text;
    /// Whether the game has a resource of the name and type ("BAM"); a type may be empty.
    std::function<bool(std::string_view, std::string_view)> hasResource;
    /// The picture of an icon name; a null picture when there is none.
    std::function<QPixmap(const QString&)> icon;
    /// The game's name of an ability's projectile (0x2A); nothing when it names none.
    std::function<std::optional<QString>(std::int64_t)> projectile;
    /// What effects' sentences and parameters name from the game: resources, IDS values,
    /// strings.
    std::shared_ptr<const effects::NameSource> names;
    /// The values an IDS file of the game names ("EA.IDS"), ordered by value; empty when the
    /// game has no such file.
    std::function<std::vector<std::pair<std::int64_t, QString>>(std::string_view)> idsValues;
    /// The game's resources of a type ("SPL"), each with its name in the game where it has one
    /// (empty where not), ordered by resource name.
    std::function<std::vector<std::pair<QString, QString>>(std::string_view)> resources;
    /// The picture of a resource of a type: a BAM's own, a spell's or item's icon; a null
    /// picture when there is none.
    std::function<QPixmap(const QString&, std::string_view)> resourceIcon;
};

/// The whole item as a tree: the header's fields, each ability with its fields and its effects,
/// and the equipped effects, every field with its value and offset; the named bits of a bit set
/// are checkable rows under it. An effect's row reads as a sentence of what it does; under each
/// of its parameters that its code uses, a row for each part of it (its meaning and value, a
/// split field's two halves on rows of their own, named bits as checkable rows) edits that part
/// alone, beside the raw number of the parameter's own row. The model keeps the bytes read from the
/// file and the edits made in it since, byte by byte; bytes that the window's boxes hold
/// (HeldFields) are shown as the boxes have them and edited through them. Effects and abilities are
/// added, removed and moved on the item's shape, which is then written anew in memory: the item is
/// "reshaped" until a save writes its file anew. Every edit, of a field (here or in a box) or of
/// the structures, is a step of the undo history.
class ItemTreeModel : public QAbstractItemModel {
    Q_OBJECT

public:
    enum Column { FieldColumn, ValueColumn, OffsetColumn, ColumnCount };
    enum Role {
        AddressRole = Qt::UserRole + 1, ///< the field's address ("ability[2].DiceSides")
        ChoicesRole,                    ///< the named values of an enumeration, as QStringList
    };

    /// Where a row lies among the item's structures.
    struct Place {
        enum class What { None, Header, Ability, Effects, Effect };
        What what = What::None;
        /// The ability (1-based) of an ability; the owner of effects: 0 for the equipped ones.
        int ability = 0;
        int effect = 0; ///< 1-based, for an effect

        friend bool operator==(const Place&, const Place&) = default;
    };

    explicit ItemTreeModel(QObject* parent = nullptr);
    ~ItemTreeModel() override;

    /// Shows the item whose file holds `bytes`; earlier edits are dropped.
    void setItem(std::vector<std::uint8_t> bytes);
    /// Shows no item.
    void clear();
    /// The fields the window holds; null for none. It must outlive the model or be unset.
    void setHeld(HeldFields* held);
    /// The game whose names, texts and pictures are shown.
    void setGame(ItemViewGame game);
    /// The game kind the user chose for effects' meanings, used when neither the game in use
    /// nor the item's layout tells; Unknown for none.
    void setChosenKind(game::GameKind kind);
    /// The game kind whose meanings the effects are read with.
    game::GameKind meaningsKind() const { return mMeaningsKind; }
    /// Whether the kind is the user's to choose: no game is in use and the item's layout does
    /// not tell.
    bool kindChosen() const;
    /// A read-only item takes no edit.
    void setReadOnly(bool readOnly);
    bool readOnly() const { return mReadOnly; }
    /// The held fields changed in the window: their values are shown again.
    void heldChanged();

    /// Whether an item is shown.
    bool hasItem() const { return mHasItem; }
    /// The item's bytes as the view shows them: as read, with the held fields and the edits.
    const std::vector<std::uint8_t>& bytes() const { return mCurrent; }
    const item::ItemLayout& layout() const { return mLayout; }
    /// The view's own edits (the bytes no box holds), one per run of changed bytes.
    std::vector<item::Edit> pendingEdits() const;
    bool hasPendingEdits() const { return !mPending.empty(); }

    /// The row of a field or structure by its address ("Price", "ability[2]",
    /// "effect[1].Opcode"); invalid when the item has none.
    QModelIndex indexOf(const QString& address) const;
    /// Where the structure that holds an index starts, and its size (the header for a header
    /// field); nothing for the group rows of several structures.
    std::optional<std::pair<std::int64_t, std::int64_t>>
    structureOf(const QModelIndex& index) const;
    /// Why the last edit was refused.
    const QString& lastRefusal() const { return mRefusal; }

    /// Whether a row's list of values is the game's resources of a type.
    bool listsResources(const QModelIndex& index) const;
    /// Whether a row is an effect's parameter with the rows of its parts under it.
    bool hasParts(const QModelIndex& index) const;
    /// The field a row shows, or null for a structure, a group or a bit.
    const item::FieldRow* fieldOf(const QModelIndex& index) const;
    /// The structure a row is or lies in (the effect of an effect's field, the ability of an
    /// ability's field); What::None for no row.
    Place placeOf(const QModelIndex& index) const;
    /// The row of a structure; invalid when the item has none.
    QModelIndex indexOfPlace(const Place& place) const;

    /// Why effects and abilities cannot be added, removed or moved now; empty when they can.
    QString shapeRefusal() const;
    /// Changes the item's structures: the shape of the item as shown (with the boxes' fields
    /// and the view's edits) is read, `edit` changes it, and it is shown written anew, as one
    /// step of the undo history called `text`. The error (empty when done) says why nothing
    /// changed: no item, read only, a box's refused number, a shape that cannot be read, or
    /// `edit`'s own refusal.
    QString reshape(const QString& text, const std::function<std::string(item::ItemShape&)>& edit);
    /// Whether the item's structures are no longer its file's: a save writes the file anew.
    bool reshaped() const { return mShape != mFileShape; }
    /// The file's bytes as last read.
    const std::vector<std::uint8_t>& fileBytes() const { return mFile; }
    /// The bytes the view's own edits apply to: the file's, or those of the new shape.
    const std::vector<std::uint8_t>& baseBytes() const { return mBase; }
    /// What of the file read the new shape has no place for, in the core's words.
    const std::vector<std::string>& dropped() const { return mDropped; }
    /// The file now holds `bytes`, which a save wrote: they are shown without edits of the
    /// view's own, and the undo history stays, clean from here.
    void fileSaved(std::vector<std::uint8_t> bytes);

    /// Every edit since the item was shown; clean where the item is as its file holds it.
    QUndoStack& history() { return *mHistory; }
    /// The item as it is now, and back to such a moment (an undo or redo).
    ItemState state() const;
    void restore(const ItemState& state);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

signals:
    /// The user changed the item through the view.
    void edited();
    /// An edit was refused; `why` says why.
    void refused(const QString& why);

private:
    enum class Kind { Root, Group, Field, Bit, Part, PartBit };
    /// How a part of an effect's parameter is edited.
    enum class PartEdit : std::uint8_t { Number, Choice, Bits, Ids, Resource };
    struct Node {
        Kind kind = Kind::Root;
        int parent = -1;
        int row = 0;
        std::vector<int> children;
        QString label;
        QString address;
        const item::FieldRow* field = nullptr;
        std::int64_t offset = 0; ///< of the field, or of the structure a group is
        std::int64_t size = 0;   ///< of the structure a group is; 0 for a group of several
        int bit = -1;
        Place place; ///< of a group that is a structure or a list of effects
        // A part of an effect's parameter: the bits of the field it covers, where they start,
        // and what the table says of them.
        const effects::Param* param = nullptr;
        int part = 0; ///< which part of the parameter (readParam's order)
        std::uint32_t mask = 0;
        int shift = 0;
        PartEdit edit = PartEdit::Number;
        std::span<const effects::NamedValue> values; ///< named values in the part's own terms
        bool inPlace = false; ///< the values are of the whole field (a split's upper half)
        /// An IDS value whose file another parameter of the effect chooses: that parameter's
        /// field (its values name the files) and where it lies.
        const effects::Param* chooser = nullptr;
        const item::FieldRow* chooserField = nullptr;
        std::int64_t chooserOffset = 0;
    };

    void rebuild();
    int addNode(int parent, Node node);
    void addFields(int parent, std::span<const item::FieldRow> table, std::int64_t start,
                   const std::string& prefix);
    void addEffects(int parent, const item::EffectRun& run, const std::string& prefix, int owner);
    void addParts(int fieldNode, const effects::Param& param);
    /// The codes of the effects as shown, in the tree's order: their parts' rows follow them.
    std::vector<int> effectCodes() const;
    /// Lays the tree out again when the kind or an effect's code changed what its rows are.
    bool meaningsMoved();
    void computeKind();
    /// The IDS file of an IDS part: its own, or the one its chooser names now; empty for none.
    std::string_view idsFileOf(const Node& node) const;
    QVariant partText(const Node& node) const;
    QVariant partChoices(const Node& node) const;
    bool setPart(const Node& node, const QVariant& value, int role);
    std::uint32_t rawOf(const Node& node) const;
    void recompute();
    /// Recomputes the bytes shown; the tree is laid out again when the structures moved.
    void relayout();
    /// Puts an edit made since `before` on the undo history; nothing when no byte changed.
    void record(const ItemState& before, const QString& text,
                std::optional<std::int64_t> field = std::nullopt);
    bool fieldEditable(const Node& node) const;
    /// Sets the bytes of a field: held bytes through their holder, the rest as the view's own.
    void apply(const item::Edit& edit, bool layoutField);
    QVariant valueText(const Node& node) const;
    QVariant decoration(const Node& node) const;
    bool resourceMissing(const Node& node) const;
    void refreshValues();

    std::vector<Node> mNodes;
    mutable std::map<QString, int> mByAddress; ///< lower-case address -> node
    std::vector<std::uint8_t> mFile;           ///< as last read
    /// The bytes the view's edits apply to: the file's, or the shape's written anew.
    std::vector<std::uint8_t> mBase;
    std::map<std::int64_t, std::uint8_t> mPending; ///< offset -> byte, only where it differs
    std::vector<std::uint8_t> mCurrent;
    int mShape = 0;     ///< the shape shown (ItemState::shape)
    int mFileShape = 0; ///< the shape the file has
    int mNextShape = 1;
    std::vector<std::string> mDropped;
    mutable std::optional<QString> mShapeRefusal; ///< made when first asked after a change
    QUndoStack* mHistory;
    item::ItemLayout mLayout;
    HeldFields* mHeld = nullptr;
    ItemViewGame mGame;
    game::GameKind mChosenKind = game::GameKind::Unknown;
    game::GameKind mMeaningsKind = game::GameKind::BaldursGate2EE;
    std::vector<int> mShownCodes; ///< effectCodes() when the tree was laid out
    bool mReadOnly = false;
    bool mHasItem = false;
    bool mRestoring = false; ///< the window's boxes are being set from a step of the history
    QString mRefusal;
};

} // namespace varnholt
