#pragma once

#include "game/gamekind.h"
#include "item/fieldvalues.h"
#include "item/itemlayout.h"

#include <QAbstractItemModel>
#include <QPixmap>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace varnholt {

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
};

/// The whole item as a tree: the header's fields, each ability with its fields and its effects,
/// and the equipped effects, every field with its value and offset; the named bits of a bit set
/// are checkable rows under it. The model keeps the bytes read from the file and the edits made
/// in it since, byte by byte; bytes that the window's boxes hold (HeldFields) are shown as the
/// boxes have them and edited through them.
class ItemTreeModel : public QAbstractItemModel {
    Q_OBJECT

public:
    enum Column { FieldColumn, ValueColumn, OffsetColumn, ColumnCount };
    enum Role {
        AddressRole = Qt::UserRole + 1, ///< the field's address ("ability[2].DiceSides")
        ChoicesRole,                    ///< the named values of an enumeration, as QStringList
    };

    explicit ItemTreeModel(QObject* parent = nullptr);

    /// Shows the item whose file holds `bytes`; earlier edits are dropped.
    void setItem(std::vector<std::uint8_t> bytes);
    /// Shows no item.
    void clear();
    /// The fields the window holds; null for none. It must outlive the model or be unset.
    void setHeld(HeldFields* held);
    /// The game whose names, texts and pictures are shown.
    void setGame(ItemViewGame game);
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
    enum class Kind { Root, Group, Field, Bit };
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
    };

    void rebuild();
    int addNode(int parent, Node node);
    void addFields(int parent, std::span<const item::FieldRow> table, std::int64_t start,
                   const std::string& prefix);
    void addEffects(int parent, const item::EffectRun& run, const std::string& prefix);
    void recompute();
    bool fieldEditable(const Node& node) const;
    /// Sets the bytes of a field: held bytes through their holder, the rest as the view's own.
    void apply(const item::Edit& edit, bool layoutField);
    QVariant valueText(const Node& node) const;
    QVariant decoration(const Node& node) const;
    bool resourceMissing(const Node& node) const;
    void refreshValues();

    std::vector<Node> mNodes;
    mutable std::map<QString, int> mByAddress; ///< lower-case address -> node
    std::vector<std::uint8_t> mLoaded;
    std::map<std::int64_t, std::uint8_t> mPending; ///< offset -> byte, only where it differs
    std::vector<std::uint8_t> mCurrent;
    item::ItemLayout mLayout;
    HeldFields* mHeld = nullptr;
    ItemViewGame mGame;
    bool mReadOnly = false;
    bool mHasItem = false;
    QString mRefusal;
};

} // namespace varnholt
