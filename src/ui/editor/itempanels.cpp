#include "editor/itempanels.h"

#include "editor/categorypanels.h"
#include "editor/commonfields.h"
#include "editor/flagboxes.h"
#include "editor/flagtabs.h"
#include "editor/iconpictures.h"
#include "editor/itemlock.h"
#include "editor/messages.h"
#include "editor/pictures.h"
#include "editor/savereport.h"
#include "editor/tabcontrol.h"
#include "editor/twips.h"
#include "featureframe/featureframe.h"
#include "game/gamedata.h"
#include "item/category.h"
#include "item/numbers.h"
#include "itemview/windowboxes.h"
#include "session/gameicons.h"
#include "session/gamesession.h"
#include "session/overridewatcher.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>

namespace varnholt {

namespace {

/// The window's client area: a dark grey ground under the background picture, which is drawn
/// from the top left corner and cut off by the edges.
class ClientArea final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(64, 64, 64));
        painter.drawImage(0, 0, backgroundPicture());
    }
};

void refuse(QWidget* owner, Messages& messages, QWidget* box, const QString& field,
            std::int64_t smallest, std::int64_t largest) {
    messages.show(owner,
                  {QStringLiteral("\"%1\" must be a number from %2 to %3. Nothing was saved.")
                       .arg(field)
                       .arg(smallest)
                       .arg(largest),
                   QStringLiteral("FILE SAVE"), Message::Buttons::Ok, Message::Icon::Exclamation});
    box->setFocus();
}

} // namespace

ItemPanels::ItemPanels(ItemDocument& doc, const QSize& size) : mDoc(doc), mClient(new ClientArea) {
    mClient->setFixedSize(size);
    mFields = new CommonFields(mClient);
    mCategories = new CategoryPanels(mClient, mDoc);
    mTabs = new FlagTabs(mClient);
    mFlags = new FlagBoxes(*mTabs, mClient, mDoc);
    // The features frame becomes a tab of its own while an item has blocks, so that the frame
    // and the check boxes, which share this region, both stay reachable. The page covers the
    // whole tab control; the frame sits below the tab row.
    mFeaturesPage = new QWidget(mTabs->SSTab1);
    mFeaturesPage->setObjectName(QStringLiteral("FeaturesTab"));
    mFeaturesPage->hide();
    mFeatures = new FeatureFrame(mDoc, mFeaturesPage);
    mFeatures->move(twips::point(120, 360));
    mPictures = new IconPictures(*mFields, mClient);
    mNumberBoxes = {{mFields->txtCost, FieldId::Cost, CostName},
                    {mFields->TxtLore, FieldId::LoreNeeded, LoreName}};
    // The list of blocks only chooses the block shown: it stays usable on a read-only item.
    mLock = std::make_unique<ItemLock>(QList<QWidget*>{mClient},
                                       QList<QWidget*>{mFeatures->LstFeatures});
}

ItemPanels::~ItemPanels() = default;

void ItemPanels::present() {
    // The hint to open an item is for an empty window; a category without a panel leaves its
    // place bare.
    mFields->Label53->setVisible(false);
    mFeatures->fill();
    showFeatures(mFeatures->entries() > 0);
    mCategories->present();
    const Category& category = categoryOf(mDoc.itemtype);
    mFields->txtQuickSPic->setVisible(category.quickSlotShown);
    mFields->Label31->setVisible(category.quickSlotShown);
    mFields->show(mDoc);
    // Every box and its bit cell from the flag bytes.
    mFlags->display();
    mPictures->refresh();
}

void ItemPanels::clear() {
    mCategories->hideAll();
    mFields->txtQuickSPic->setVisible(true);
    mFields->Label31->setVisible(false);
    mFields->Label53->setVisible(true);
    mFields->clear();
    mFlags->resetGroups();
    mPictures->refresh();
    mFeatures->clear();
    // The Features tab stays where it is, empty: the tab in front does not change on Close.
    mFeatures->setVisible(false);
}

void ItemPanels::showFeatures(bool shown) {
    mFeatures->setVisible(shown);
    mTabs->setFeaturesShown(mFeaturesPage, shown);
}

bool ItemPanels::collect(QWidget* owner, Messages& messages) {
    mFields->collectIcons(mDoc);
    for (const NumberBox& number : mNumberBoxes) {
        const NumberField& field = numberField(number.field);
        const std::int64_t smallest = smallestOf(field.width);
        const std::int64_t largest = largestOf(field.width);
        const auto value = parseNumberBox(number.box->text().toStdString(), smallest, largest);
        if (!value) {
            refuse(owner, messages, number.box, number.name, smallest, largest);
            return false;
        }
        setNumber(mDoc, field, *value);
    }
    if (const auto refusal = mCategories->collect()) {
        refuse(owner, messages, refusal->box, refusal->field, refusal->smallest, refusal->largest);
        return false;
    }
    return true;
}

QList<QPair<FieldId, QString>> ItemPanels::editedFields() const {
    return mCategories->editedFields();
}

QWidget* ItemPanels::numberBox(FieldId field) const {
    for (const NumberBox& number : mNumberBoxes)
        if (number.field == field)
            return number.box;
    return mCategories->editableBox(field);
}

void ItemPanels::watch(QObject* context, const std::function<void()>& edited) {
    // The features frame's boxes are left out: what is typed there is never saved.
    const auto watched = [this](const QWidget* box) {
        return !mFeatures->isAncestorOf(box);
    };
    for (QLineEdit* box : mClient->findChildren<QLineEdit*>())
        if (watched(box))
            QObject::connect(box, &QLineEdit::textEdited, context, edited);
    for (QComboBox* box : mClient->findChildren<QComboBox*>())
        QObject::connect(box, &QComboBox::activated, context, edited);
    for (QAbstractButton* box : mClient->findChildren<QAbstractButton*>())
        if (box->isCheckable() && watched(box))
            QObject::connect(box, &QAbstractButton::clicked, context, edited);
}

void ItemPanels::useGame(const GameSession& session) {
    mFeatures->setGameKind(session.game() ? session.game()->kind() : game::GameKind::Unknown);
    if (GameIcons* icons = session.icons())
        mPictures->setLookup([icons](const QString& name) { return icons->icon(name); });
    else
        mPictures->setLookup({});
    // A file added to, changed in or removed from override shows at once in the pictures.
    if (OverrideWatcher* watcher = session.watcher())
        QObject::connect(watcher, &OverrideWatcher::changed, mClient,
                         [this] { mPictures->refresh(); });
}

void ItemPanels::lock(bool locked) { mLock->lock(locked); }

std::unique_ptr<WindowBoxes>
ItemPanels::windowBoxes(std::function<bool()> check,
                        std::function<void(std::span<const std::uint8_t>)> reload) {
    return std::make_unique<WindowBoxes>(*mFields, *mCategories, *mFlags, mDoc,
                                         WindowBoxes::Window{std::move(check), std::move(reload)});
}

} // namespace varnholt
