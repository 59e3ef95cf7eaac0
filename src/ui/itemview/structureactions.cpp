#include "itemview/structureactions.h"

#include "item/itemshape.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QTreeView>
#include <QUndoStack>

#include <algorithm>
#include <map>

namespace varnholt {

namespace {

using What = ItemTreeModel::Place::What;

QString qText(const std::string& text) { return QString::fromStdString(text); }

/// Whose effects a place is or lies in; equipped for the header and for no place.
item::EffectOwner ownerOf(const ItemTreeModel::Place& place) {
    switch (place.what) {
    case What::Ability:
    case What::Effects:
    case What::Effect:
        return item::EffectOwner::ofAbility(place.ability);
    default:
        return item::EffectOwner::equippedEffects();
    }
}

/// The ability a place is or lies in; 0 for none.
int abilityOf(const ItemTreeModel::Place& place) {
    return place.what == What::Header || place.what == What::None ? 0 : place.ability;
}

QString ownerText(item::EffectOwner owner) { return qText(owner.text()); }

} // namespace

StructureActions::StructureActions(QWidget& window, QTreeView& tree, ItemTreeModel& model,
                                   QLabel& status)
    : QObject(&window), mWindow(window), mTree(tree), mModel(model), mStatus(status) {
    const auto action = [this](const char* name, const QString& caption, const QString& tip,
                               auto handler) {
        auto* made = new QAction(caption, this);
        made->setObjectName(QString::fromLatin1(name));
        made->setToolTip(tip);
        made->setData(tip);
        connect(made, &QAction::triggered, this, handler);
        // The keys act where the tree (or a field's editor in it) has the focus, not in the
        // list of problems or the bytes.
        made->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        mTree.addAction(made);
        return made;
    };
    mnuAddEffect = action("mnuAddEffect", QStringLiteral("Add Effect"),
                          QStringLiteral("A blank effect before the effect selected, or last of "
                                         "the effects or ability selected (else of the equipped "
                                         "effects)"),
                          [this] { addEffect(false); });
    mnuDuplicateEffect = action("mnuDuplicateEffect", QStringLiteral("Duplicate Effect"),
                                QStringLiteral("A copy of the effect selected, after it"),
                                [this] { addEffect(true); });
    mnuDelete = action("mnuDelete", QStringLiteral("Delete"),
                       QStringLiteral("Deletes the effects selected, or the ability selected"),
                       [this] { deleteSelected(); });
    mnuDelete->setShortcuts(QKeySequence::Delete);
    mnuMoveUp = action("mnuMoveUp", QStringLiteral("Move Up"),
                       QStringLiteral("Moves the effect or ability selected one place up: the "
                                      "game applies effects in their order"),
                       [this] { move(-1); });
    mnuMoveUp->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Up));
    mnuMoveDown = action("mnuMoveDown", QStringLiteral("Move Down"),
                         QStringLiteral("Moves the effect or ability selected one place down"),
                         [this] { move(1); });
    mnuMoveDown->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Down));
    mnuAddAbility = action("mnuAddAbility", QStringLiteral("Add Ability"),
                           QStringLiteral("A blank ability before the ability selected, or last"),
                           [this] { addAbility(false, false); });
    mnuDuplicateAbility =
        action("mnuDuplicateAbility", QStringLiteral("Duplicate Ability"),
               QStringLiteral("A copy of the ability selected with its effects, after it"),
               [this] { addAbility(true, true); });
    mnuDuplicateAbilityAlone =
        action("mnuDuplicateAbilityAlone", QStringLiteral("Duplicate Ability without Effects"),
               QStringLiteral("A copy of the ability selected without its effects, after it"),
               [this] { addAbility(true, false); });
    mnuCut = action("mnuCut", QStringLiteral("Cut Effects"),
                    QStringLiteral("Copies the effects selected and deletes them"),
                    [this] { cutEffects(); });
    mnuCut->setShortcuts(QKeySequence::Cut);
    mnuCopy = action("mnuCopy", QStringLiteral("Copy Effects"),
                     QStringLiteral("Copies the effects selected, also as text, one a line"),
                     [this] { copyEffects(); });
    mnuCopy->setShortcuts(QKeySequence::Copy);
    mnuPaste = action("mnuPaste", QStringLiteral("Paste Effects"),
                      QStringLiteral("Inserts the effects copied (or effect lines of text) "
                                     "before the effect selected, or last of the effects "
                                     "selected"),
                      [this] { pasteEffects(); });
    mnuPaste->setShortcuts(QKeySequence::Paste);
    mStructural = {mnuAddEffect,
                   mnuDuplicateEffect,
                   mnuDelete,
                   mnuMoveUp,
                   mnuMoveDown,
                   mnuAddAbility,
                   mnuDuplicateAbility,
                   mnuDuplicateAbilityAlone,
                   mnuCut,
                   mnuPaste};

    mnuUndo = mModel.history().createUndoAction(this, QStringLiteral("Undo"));
    mnuUndo->setObjectName(QStringLiteral("mnuUndo"));
    mnuUndo->setShortcuts(QKeySequence::Undo);
    mnuRedo = mModel.history().createRedoAction(this, QStringLiteral("Redo"));
    mnuRedo->setObjectName(QStringLiteral("mnuRedo"));
    mnuRedo->setShortcuts(QKeySequence::Redo);
    // The history names the step to undo in the action's text ("Undo Edit effect[4].Duration"),
    // which the menus show; the buttons keep their short captions, or each edit would widen the
    // window to the longest field address.
    mnuUndo->setIconText(QStringLiteral("Undo"));
    mnuRedo->setIconText(QStringLiteral("Redo"));
    mWindow.addAction(mnuUndo);
    mWindow.addAction(mnuRedo);

    mButtons = new QWidget;
    mButtons->setObjectName(QStringLiteral("StructureButtons"));
    auto* row = new QHBoxLayout(mButtons);
    row->setContentsMargins(0, 0, 0, 0);
    const auto button = [&](const char* name, QAction* shown, const QString& caption) {
        auto* made = new QToolButton;
        made->setObjectName(QString::fromLatin1(name));
        made->setDefaultAction(shown);
        made->setText(caption);
        made->setToolButtonStyle(Qt::ToolButtonTextOnly);
        row->addWidget(made);
        return made;
    };
    button("cmdAddEffect", mnuAddEffect, QStringLiteral("Add Effect"));
    button("cmdDuplicateEffect", mnuDuplicateEffect, QStringLiteral("Duplicate"));
    row->addSpacing(8);
    button("cmdAddAbility", mnuAddAbility, QStringLiteral("Add Ability"));
    QToolButton* copyAbility =
        button("cmdDuplicateAbility", mnuDuplicateAbility, QStringLiteral("Duplicate Ability"));
    auto* copyMenu = new QMenu(copyAbility);
    copyMenu->addAction(mnuDuplicateAbility);
    copyMenu->addAction(mnuDuplicateAbilityAlone);
    copyAbility->setMenu(copyMenu);
    copyAbility->setPopupMode(QToolButton::MenuButtonPopup);
    row->addSpacing(8);
    button("cmdDeleteStructure", mnuDelete, QStringLiteral("Delete"));
    button("cmdMoveUp", mnuMoveUp, QStringLiteral("Up"));
    button("cmdMoveDown", mnuMoveDown, QStringLiteral("Down"));
    row->addSpacing(8);
    button("cmdUndo", mnuUndo, QStringLiteral("Undo"));
    button("cmdRedo", mnuRedo, QStringLiteral("Redo"));
    row->addStretch();

    mContextMenu = new QMenu(&mTree);
    mContextMenu->setObjectName(QStringLiteral("mnuStructure"));
    mContextMenu->addActions({mnuAddEffect, mnuDuplicateEffect});
    mContextMenu->addSeparator();
    mContextMenu->addActions({mnuCut, mnuCopy, mnuPaste, mnuDelete});
    mContextMenu->addSeparator();
    mContextMenu->addActions({mnuMoveUp, mnuMoveDown});
    mContextMenu->addSeparator();
    mContextMenu->addActions({mnuAddAbility, mnuDuplicateAbility, mnuDuplicateAbilityAlone});
    mContextMenu->addSeparator();
    mContextMenu->addActions({mnuUndo, mnuRedo});
    mTree.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&mTree, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        update();
        mContextMenu->popup(mTree.viewport()->mapToGlobal(at));
    });

    connect(&mModel, &QAbstractItemModel::modelReset, this, [this] { update(); });
    connect(&mModel, &ItemTreeModel::edited, this, [this] { update(); });
    // A read-only item's rows are shown again as such.
    connect(&mModel, &QAbstractItemModel::dataChanged, this, [this] { update(); });
    update();
}

void StructureActions::update() {
    const QString refusal = mModel.shapeRefusal();
    for (QAction* action : mStructural) {
        action->setEnabled(refusal.isEmpty());
        action->setToolTip(refusal.isEmpty() ? action->data().toString() : refusal);
    }
    mnuCopy->setEnabled(mModel.hasItem());
}

void StructureActions::say(const QString& text) { mStatus.setText(text); }

ItemTreeModel::Place StructureActions::current() const {
    return mModel.placeOf(mTree.currentIndex());
}

std::vector<ItemTreeModel::Place> StructureActions::selected(bool ownRows) const {
    std::vector<Place> places;
    QModelIndexList rows = mTree.selectionModel()->selectedRows(0);
    // A current row that is not selected still tells what the user means.
    if (rows.isEmpty() && mTree.currentIndex().isValid())
        rows.append(mTree.currentIndex().siblingAtColumn(0));
    std::sort(rows.begin(), rows.end(), [this](const QModelIndex& a, const QModelIndex& b) {
        return mTree.visualRect(a).top() < mTree.visualRect(b).top();
    });
    for (const QModelIndex& row : rows) {
        const Place place = mModel.placeOf(row);
        if (place.what == What::None ||
            std::find(places.begin(), places.end(), place) != places.end())
            continue;
        if (ownRows && mModel.indexOfPlace(place) != row.siblingAtColumn(0))
            continue;
        places.push_back(place);
    }
    return places;
}

void StructureActions::select(const Place& place) {
    const QModelIndex index = mModel.indexOfPlace(place);
    if (!index.isValid())
        return;
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
        mTree.expand(up);
    mTree.selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                       QItemSelectionModel::Rows);
    mTree.scrollTo(index);
}

bool StructureActions::run(const QString& text,
                           const std::function<std::string(item::ItemShape&)>& edit) {
    const QString refusal = mModel.reshape(text, edit);
    if (!refusal.isEmpty()) {
        say(refusal);
        return false;
    }
    return true;
}

void StructureActions::done(const Place& then, const QString& text) {
    select(then);
    say(text + QStringLiteral(" Save writes the file anew, after keeping a backup of it."));
}

void StructureActions::addEffect(bool copy) {
    const Place at = current();
    const item::EffectOwner owner = ownerOf(at);
    if (copy && at.what != What::Effect) {
        say(QStringLiteral("Select the effect to duplicate."));
        return;
    }
    // Before the effect selected (a copy after it); else last of its owner's.
    int position = at.what == What::Effect ? at.effect + (copy ? 1 : 0) : 0;
    const std::string name = owner.text();
    const bool made = run(copy ? QStringLiteral("Duplicate Effect") : QStringLiteral("Add Effect"),
                          [&](item::ItemShape& shape) {
                              const int count = item::effectCount(shape, owner);
                              if (count < 0)
                                  return "the item has no " + name;
                              if (position == 0)
                                  position = count + 1;
                              item::Block block = item::blankEffect(owner);
                              if (copy) {
                                  if (at.effect > count)
                                      return "effect " + std::to_string(at.effect) + " of " + name +
                                             " lies past the end of the file";
                                  block = item::effectAt(shape, owner, at.effect).value;
                              }
                              return item::insertEffect(shape, owner, position, std::move(block));
                          });
    if (made)
        done({What::Effect, owner.ability, position},
             copy ? QStringLiteral("Effect %1 of %2 is a copy of effect %3.")
                        .arg(position)
                        .arg(ownerText(owner))
                        .arg(at.effect)
                  : QStringLiteral("Effect %1 of %2 added.").arg(position).arg(ownerText(owner)));
}

void StructureActions::deleteSelected() {
    // Only the rows of effects and abilities themselves: Delete on a field's row deletes
    // nothing, not the structure the field lies in.
    const std::vector<Place> places = selected(true);
    std::map<int, std::vector<int>> effects; // owner -> positions
    std::vector<int> abilities;
    for (const Place& place : places) {
        if (place.what == What::Effect)
            effects[place.ability].push_back(place.effect);
        else if (place.what == What::Ability)
            abilities.push_back(place.ability);
    }
    if (!effects.empty()) {
        int count = 0;
        for (const auto& [owner, positions] : effects)
            count += static_cast<int>(positions.size());
        const auto& [firstOwner, firstPositions] = *effects.begin();
        const int first = *std::min_element(firstPositions.begin(), firstPositions.end());
        const bool made =
            run(count == 1 ? QStringLiteral("Delete Effect") : QStringLiteral("Delete Effects"),
                [&](item::ItemShape& shape) {
                    for (const auto& [owner, positions] : effects)
                        if (std::string error = item::removeEffects(
                                shape, item::EffectOwner::ofAbility(owner), positions);
                            !error.empty())
                            return error;
                    return std::string();
                });
        if (!made)
            return;
        // The effect now where the first one deleted was; the list when there is none.
        const Place then{What::Effect, firstOwner, first};
        done(mModel.indexOfPlace(then).isValid() ? then : Place{What::Effects, firstOwner, 0},
             count == 1 ? QStringLiteral("1 effect deleted.")
                        : QStringLiteral("%1 effects deleted.").arg(count));
        return;
    }
    if (abilities.empty()) {
        say(QStringLiteral("Nothing was deleted: select the rows of the effects or of the "
                           "ability to delete."));
        return;
    }
    std::sort(abilities.rbegin(), abilities.rend());
    const int last = abilities.back();
    const bool made =
        run(abilities.size() == 1 ? QStringLiteral("Delete Ability")
                                  : QStringLiteral("Delete Abilities"),
            [&](item::ItemShape& shape) {
                for (const int n : abilities)
                    if (std::string error = item::removeAbility(shape, n); !error.empty())
                        return error;
                return std::string();
            });
    if (!made)
        return;
    const Place then{What::Ability, last, 0};
    done(mModel.indexOfPlace(then).isValid() ? then : Place{What::Ability, last - 1, 0},
         abilities.size() == 1
             ? QStringLiteral("Ability %1 deleted with its effects.").arg(abilities.front())
             : QStringLiteral("%1 abilities deleted with their effects.").arg(abilities.size()));
}

void StructureActions::move(int by) {
    const Place at = current();
    const QString way = by < 0 ? QStringLiteral("up") : QStringLiteral("down");
    if (at.what == What::Effect) {
        const item::EffectOwner owner = ownerOf(at);
        const int to = at.effect + by;
        const std::string name = owner.text();
        if (run(QStringLiteral("Move Effect"), [&](item::ItemShape& shape) {
                const int count = item::effectCount(shape, owner);
                if (to < 1 || to > count)
                    return "effect " + std::to_string(at.effect) + " is the " +
                           (to < 1 ? "first" : "last") + " of " + name + ": it moves no " +
                           (to < 1 ? "higher" : "lower");
                return item::moveEffect(shape, owner, at.effect, to);
            }))
            done({What::Effect, owner.ability, to},
                 QStringLiteral("Effect %1 of %2 moved %3: the game applies it as effect %4.")
                     .arg(at.effect)
                     .arg(ownerText(owner), way)
                     .arg(to));
        return;
    }
    if (at.what == What::Ability) {
        const int to = at.ability + by;
        if (run(QStringLiteral("Move Ability"), [&](item::ItemShape& shape) {
                const int count = static_cast<int>(shape.abilities.size());
                if (to < 1 || to > count)
                    return "ability " + std::to_string(at.ability) + " is the " +
                           (to < 1 ? "first" : "last") + ": it moves no " +
                           (to < 1 ? "higher" : "lower");
                return item::moveAbility(shape, at.ability, to);
            }))
            done({What::Ability, to, 0},
                 QStringLiteral("Ability %1 moved %2, with its effects.").arg(at.ability).arg(way));
        return;
    }
    say(QStringLiteral("Select the effect or the ability to move."));
}

void StructureActions::addAbility(bool copy, bool withEffects) {
    const int selectedAbility = abilityOf(current());
    if (copy && selectedAbility == 0) {
        say(QStringLiteral("Select the ability to duplicate."));
        return;
    }
    int position = copy ? selectedAbility + 1 : selectedAbility;
    const bool made =
        run(copy ? QStringLiteral("Duplicate Ability") : QStringLiteral("Add Ability"),
            [&](item::ItemShape& shape) {
                const int count = static_cast<int>(shape.abilities.size());
                if (position == 0)
                    position = count + 1;
                item::ShapeAbility ability{item::blankAbility(), {}};
                if (copy) {
                    if (selectedAbility > count)
                        return "the item has no ability " + std::to_string(selectedAbility);
                    ability = shape.abilities[static_cast<std::size_t>(selectedAbility - 1)];
                    if (!withEffects)
                        ability.effects.clear();
                }
                return item::insertAbility(std::move(ability), shape, position);
            });
    if (made)
        done({What::Ability, position, 0},
             !copy ? QStringLiteral("Ability %1 added.").arg(position)
             : withEffects
                 ? QStringLiteral("Ability %1 is a copy of ability %2 with its effects.")
                       .arg(position)
                       .arg(selectedAbility)
                 : QStringLiteral("Ability %1 is a copy of ability %2 without its effects.")
                       .arg(position)
                       .arg(selectedAbility));
}

bool StructureActions::copyEffects() {
    std::vector<std::vector<std::uint8_t>> blocks;
    QStringList lines;
    const auto& bytes = mModel.bytes();
    for (const Place& place : selected(false)) {
        if (place.what != What::Effect)
            continue;
        const auto structure = mModel.structureOf(mModel.indexOfPlace(place));
        if (!structure)
            continue;
        const auto [start, size] = *structure;
        if (start < 0 || start + size > static_cast<std::int64_t>(bytes.size())) {
            say(QStringLiteral("Nothing was copied: effect %1 of %2 lies partly past the end of "
                               "the file.")
                    .arg(place.effect)
                    .arg(ownerText(ownerOf(place))));
            return false;
        }
        blocks.emplace_back(bytes.begin() + start, bytes.begin() + start + size);
        lines.append(qText(item::effectText(blocks.back())));
    }
    if (blocks.empty()) {
        say(QStringLiteral("Select the effects to copy."));
        return false;
    }
    mCopied = std::move(blocks);
    mCopiedText = lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    QGuiApplication::clipboard()->setText(mCopiedText);
    say(mCopied.size() == 1 ? QStringLiteral("1 effect copied.")
                            : QStringLiteral("%1 effects copied.").arg(mCopied.size()));
    return true;
}

void StructureActions::cutEffects() {
    if (!mModel.shapeRefusal().isEmpty())
        return;
    for (const Place& place : selected(true))
        if (place.what != What::Effect) {
            say(QStringLiteral("Nothing was cut: select the rows of the effects to cut."));
            return;
        }
    if (copyEffects())
        deleteSelected();
}

void StructureActions::pasteEffects() {
    const QString text = QGuiApplication::clipboard()->text();
    std::vector<item::Block> blocks;
    if (!mCopied.empty() && text == mCopiedText) {
        blocks = mCopied;
    } else {
        auto parsed = item::effectsFromText(text.toStdString());
        if (!parsed.ok()) {
            say(QStringLiteral("Nothing was pasted: the clipboard holds no effects (%1).")
                    .arg(qText(parsed.error)));
            return;
        }
        blocks = std::move(parsed.value);
    }
    if (blocks.empty()) {
        say(QStringLiteral("Nothing was pasted: the clipboard holds no effects."));
        return;
    }
    const Place at = current();
    const item::EffectOwner owner = ownerOf(at);
    int position = at.what == What::Effect ? at.effect : 0;
    const std::string name = owner.text();
    const auto count = static_cast<int>(blocks.size());
    const bool made =
        run(count == 1 ? QStringLiteral("Paste Effect") : QStringLiteral("Paste Effects"),
            [&](item::ItemShape& shape) {
                const int present = item::effectCount(shape, owner);
                if (present < 0)
                    return "the item has no " + name;
                if (position == 0)
                    position = present + 1;
                for (int k = 0; k < count; ++k)
                    if (std::string error = item::insertEffect(shape, owner, position + k,
                                                               blocks[static_cast<std::size_t>(k)]);
                        !error.empty())
                        return error;
                return std::string();
            });
    if (made)
        done({What::Effect, owner.ability, position},
             count == 1
                 ? QStringLiteral("1 effect pasted into %1.").arg(ownerText(owner))
                 : QStringLiteral("%1 effects pasted into %2.").arg(count).arg(ownerText(owner)));
}

} // namespace varnholt
