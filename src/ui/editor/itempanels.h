#pragma once

#include "item/itemdocument.h"
#include "item/numberfields.h"

#include <QString>

#include <functional>
#include <memory>
#include <span>
#include <vector>

class QLineEdit;
class QObject;
class QSize;
class QWidget;

namespace varnholt {

class CategoryPanels;
class CommonFields;
class FeatureFrame;
class FlagBoxes;
class FlagTabs;
class GameSession;
class IconPictures;
class ItemLock;
class Messages;
class WindowBoxes;

/// A number box of the common fields, the field Save converts it into and the name a refusal
/// or a save report gives it.
struct NumberBox {
    QLineEdit* box;
    FieldId field;
    QString name;
};

/// The boxes, panels, check boxes, pictures and feature blocks of the window's client area, as
/// one: they present the open item, clear as Close clears them, are collected into the document
/// as Save takes them, and report the user's edits.
class ItemPanels {
public:
    /// Builds the client area, `size` large, and everything on it.
    ItemPanels(ItemDocument& doc, const QSize& size);
    ~ItemPanels();

    /// The client area, for the window to take.
    QWidget* client() const { return mClient; }
    CommonFields& fields() const { return *mFields; }
    CategoryPanels& categories() const { return *mCategories; }
    FeatureFrame& features() const { return *mFeatures; }
    IconPictures& pictures() const { return *mPictures; }

    /// Fills the boxes, panels, check boxes, blocks and pictures from the document just read.
    void present();
    /// Empties everything as Close does. The Features tab stays where it is, empty.
    void clear();
    /// Takes every box that Save reads into the document; false, after telling the user and
    /// focusing the box, when a number was refused.
    bool collect(QWidget* owner, Messages& messages);
    /// The fields the shown category frame edits, with the names a save report uses.
    QList<QPair<FieldId, QString>> editedFields() const;
    /// Calls `edited` on each of the user's own changes of a box whose value Save writes (the
    /// window's own changes when it presents an item are not reported).
    void watch(QObject* context, const std::function<void()>& edited);
    /// The game's kind for the blocks and its pictures for the icon names; the pictures follow
    /// what changes in its override folder.
    void useGame(const GameSession& session);
    /// Makes every box read only while the item cannot be saved, and gives them back after.
    void lock(bool locked);

    /// The number boxes of the common fields, in the order Save takes them.
    std::span<const NumberBox> numberBoxes() const { return mNumberBoxes; }
    /// The box on screen that Save reads a number field from; null when there is none.
    QWidget* numberBox(FieldId field) const;

    /// The view's side of the boxes: the fields they hold, taken as Save takes them.
    /// `check` and `reload` are what the window does for the view.
    std::unique_ptr<WindowBoxes>
    windowBoxes(std::function<bool()> check,
                std::function<void(std::span<const std::uint8_t>)> reload);

private:
    void showFeatures(bool shown);

    ItemDocument& mDoc;
    QWidget* mClient;
    CommonFields* mFields;
    CategoryPanels* mCategories;
    FlagTabs* mTabs;
    FlagBoxes* mFlags;
    QWidget* mFeaturesPage;
    FeatureFrame* mFeatures;
    IconPictures* mPictures;
    std::unique_ptr<ItemLock> mLock;
    std::vector<NumberBox> mNumberBoxes;
};

} // namespace varnholt
