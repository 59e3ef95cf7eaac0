#include "editor/categorypanels.h"

#include "editor/itemlock.h"
#include "editor/panelbuilder.h"
#include "editor/pictures.h"
#include "editor/twips.h"
#include "item/numbers.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <string_view>

namespace varnholt {

namespace {

QString latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::size_t slot(Frame f) { return static_cast<std::size_t>(f); }

/// The names of the fields that share a name on every frame, as a refusal reports them.
const QString Dice = QStringLiteral("Hit Dice Stuff");
const QString Sides = QStringLiteral("Dice sides");
const QString Bonus = QStringLiteral("Damage bonus");
const QString Weight = QStringLiteral("Weight");
const QString Speed = QStringLiteral("Speed");
const QString Thaco = QStringLiteral("THAC0 modifier");
const QString ArmorClass = QStringLiteral("Armor Class");

QString name(const char* code, const char* what) {
    return QStringLiteral("txt%1%2").arg(QString::fromLatin1(code), QString::fromLatin1(what));
}

struct DiceRow {
    QLineEdit* dice;
    QLineEdit* damage;
};

/// The first row of the weapon and ammunition frames: dice, "D", sides, "+", damage bonus;
/// the last three `shift` twips to the left.
DiceRow diceRow(PanelBuilder& b, const char* code, int shift) {
    b.label(QStringLiteral("Hit Dice Stuff:"), 120, 480, 1455);
    QLineEdit* dice = b.box(name(code, "Dice"), FieldId::Dice, Dice, 1680, 480, 375);
    b.label(QStringLiteral("D"), 2160, 480, 255);
    b.sidesBox(name(code, "DiceSides"), FieldId::DiceSides, Sides, 2520 - shift, 480);
    b.label(QStringLiteral("+"), 3360 - shift, 480, 135);
    return {dice, b.box(name(code, "Damage"), FieldId::Damage, Bonus, 3600 - shift, 480)};
}

void setBoxText(QWidget* box, const QString& text) {
    if (auto* combo = qobject_cast<QComboBox*>(box)) {
        // The entry of that text becomes the current one: a box whose text names another entry
        // than the current would take that entry as chosen when the focus leaves it (activated),
        // as if the user had chosen it, and mark the item edited.
        if (const int entry = combo->findText(text); entry >= 0)
            combo->setCurrentIndex(entry);
        combo->setEditText(text);
    } else
        static_cast<QLineEdit*>(box)->setText(text);
}

QString boxText(const QWidget* box) {
    if (const auto* combo = qobject_cast<const QComboBox*>(box))
        return combo->currentText();
    return static_cast<const QLineEdit*>(box)->text();
}

} // namespace

CategoryPanels::CategoryPanels(QWidget* client, ItemDocument& doc)
    : QObject(client), mDoc(doc), mClient(client) {
    buildWeapon(Frame::OneHandedS, QStringLiteral("1-handed Swords"), "S");
    buildWeapon(Frame::TwoHandedS, QStringLiteral("2-Handed Swords"), "2S");
    buildWeapon(Frame::Daggs, QStringLiteral("Daggers"), "D");
    buildWeapon(Frame::OtherWeapon, QStringLiteral("Other Weapons"), "OW");
    buildAmmunition(Frame::Bullet, QStringLiteral("Bolts / Darts / Bullets"), "BDB", 1320, 2520,
                    360, 2520);
    buildAmmunition(Frame::Arrows, QStringLiteral("Arrows"), "A", 480, 1680, 240, 2280);
    buildSmallFrames();
    buildNotes();
    bindBoxes();
}

void CategoryPanels::buildWeapon(Frame f, const QString& caption, const char* code) {
    PanelBuilder b(mClient, latin1(frameName(f)), caption, 2055, mFieldNames, mLaidOut[slot(f)]);
    mFrames[slot(f)] = b.frame();
    const DiceRow row = diceRow(b, code, f == Frame::Daggs ? 120 : 0);
    b.label(QStringLiteral("Weight:"), 480, 840, 855);
    QLineEdit* weight = b.box(name(code, "Weight"), FieldId::Weight, Weight, 1680, 840);
    const bool wideSpeed = f == Frame::Daggs || f == Frame::OtherWeapon;
    b.label(QStringLiteral("Speed:"), 480, 1200, wideSpeed ? 855 : 735);
    QLineEdit* speed = b.box(name(code, "Speed"), FieldId::Speed, Speed, 1680, 1200);
    b.label(QStringLiteral("THAC0 modifier:"), 120, 1560, 1815);
    QLineEdit* thaco = b.box(name(code, "Thaco"), FieldId::Thaco, Thaco, 2040, 1560);

    if (f == Frame::OneHandedS || f == Frame::TwoHandedS) {
        row.dice->setToolTip(QStringLiteral("How many dice"));
        row.damage->setToolTip(QStringLiteral("Plus how much damage the sword does"));
        weight->setToolTip(QStringLiteral("Weight of sword"));
        speed->setToolTip(QStringLiteral("Speed of attack"));
        thaco->setToolTip(QStringLiteral(
            "THAC0 the sword gives. If it's a postive number that means it give thac0, a "
            "negative number takes away thac0."));
    }
    if (f == Frame::OneHandedS) {
        auto* picture = new QLabel(b.frame());
        picture->setObjectName(QStringLiteral("Image2"));
        picture->setGeometry(twips::rect(2760, 960, 870, 870));
        picture->setFrameShape(QFrame::Box);
        picture->setLineWidth(1);
        picture->setAlignment(Qt::AlignCenter);
        picture->setPixmap(categoryPicture());
    }
}

void CategoryPanels::buildAmmunition(Frame f, const QString& caption, const char* code,
                                     int weightLabel, int weightBox, int thacoLabel, int thacoBox) {
    PanelBuilder b(mClient, latin1(frameName(f)), caption, f == Frame::Arrows ? 1935 : 2055,
                   mFieldNames, mLaidOut[slot(f)]);
    mFrames[slot(f)] = b.frame();
    diceRow(b, code, 0);
    b.label(QStringLiteral("Weight:"), weightLabel, 960, 855);
    QLineEdit* weight = b.box(name(code, "Weight"), FieldId::Weight, Weight, weightBox, 960);
    b.label(QStringLiteral("THAC0 modifier:"), thacoLabel, 1440, 1815);
    b.box(name(code, "Thaco"), FieldId::Thaco, Thaco, thacoBox, 1440);
    if (f == Frame::Arrows)
        mArrowWeight = weight;
}

void CategoryPanels::buildSmallFrames() {
    const auto right = Qt::AlignRight;
    {
        PanelBuilder b(mClient, QStringLiteral("Leather"), QStringLiteral("Leather Armor"), 1575,
                       mFieldNames, mLaidOut[slot(Frame::Leather)]);
        mFrames[slot(Frame::Leather)] = b.frame();
        b.label(QStringLiteral("Armor Class:"), 720, 480, 1455, right);
        b.box(QStringLiteral("txtLArmorClass"), FieldId::SheildAc, ArmorClass, 2520, 480);
        b.label(QStringLiteral("Weight:"), 720, 960, 1455, right);
        b.box(QStringLiteral("txtLWeight"), FieldId::Weight, Weight, 2520, 960);
    }
    {
        PanelBuilder b(mClient, QStringLiteral("CParmor"),
                       QStringLiteral("Chain Mail / Plate Mail"), 1575, mFieldNames,
                       mLaidOut[slot(Frame::CParmor)]);
        mFrames[slot(Frame::CParmor)] = b.frame();
        b.label(QStringLiteral("Armor Class:"), 840, 480, 1455);
        b.box(QStringLiteral("txtCPac"), FieldId::ArmorClass, ArmorClass, 2520, 480);
        b.label(QStringLiteral("Weight:"), 840, 960, 855);
        b.box(QStringLiteral("txtCPWeight"), FieldId::Weight, Weight, 2520, 960);
    }
    {
        PanelBuilder b(mClient, QStringLiteral("Boots"), QStringLiteral("Boots"), 1575, mFieldNames,
                       mLaidOut[slot(Frame::Boots)]);
        mFrames[slot(Frame::Boots)] = b.frame();
        b.label(QStringLiteral("Extra Property: "), 120, 480, 2295, right)
            ->setToolTip(QStringLiteral("Speed, stealth, cold resistance, electrical resistance, "
                                        "or ac modifier, it depends on what the boot gives you."));
        mBootProperty = b.box(QStringLiteral("txtBootP"), FieldId::Offset76,
                              QStringLiteral("Extra Property"), 2520, 480);
        mBootProperty->setToolTip(QStringLiteral("If this number is equal to 0, than do not edit "
                                                 "it, I am still trying to figure something out."));
        b.label(QStringLiteral("Weight:"), 1560, 960, 855);
        b.box(QStringLiteral("txtBWeight"), FieldId::Weight, Weight, 2520, 960);
    }
    {
        PanelBuilder b(mClient, QStringLiteral("Helmets"), QStringLiteral("Helmets:"), 1575,
                       mFieldNames, mLaidOut[slot(Frame::Helmets)]);
        mFrames[slot(Frame::Helmets)] = b.frame();
        b.label(QStringLiteral("Armor Class:"), 960, 480, 1335);
        b.box(QStringLiteral("txtHac"), FieldId::Offset76, ArmorClass, 2520, 480);
        b.label(QStringLiteral("Weight:"), 1440, 960, 855);
        b.box(QStringLiteral("txtHWeight"), FieldId::Weight, Weight, 2520, 960);
    }
}

void CategoryPanels::buildNotes() {
    PanelBuilder misc(mClient, QStringLiteral("Misc"), QStringLiteral("Misc. Items"), 1575,
                      mFieldNames, mLaidOut[slot(Frame::Misc)]);
    mFrames[slot(Frame::Misc)] = misc.frame();
    misc.note(QStringLiteral("There is nothing to edit to these items, except the stuff above"),
              360, 480, 3735, 615);

    PanelBuilder shields(mClient, QStringLiteral("Shields"), QStringLiteral("Shields"), 1575,
                         mFieldNames, mLaidOut[slot(Frame::Shields)]);
    mFrames[slot(Frame::Shields)] = shields.frame();
    shields.note(QStringLiteral("Sorry but this item type is very weird along with some others so "
                                "we won't have editing for it now, but you can edit the stuff "
                                "above"),
                 360, 360, 3615, 975);
}

void CategoryPanels::bindBoxes() {
    for (QGroupBox* frame : mFrames)
        if (frame)
            frame->raise(); // above the hint
    // Each frame's boxes in the order of its figures, which is the order of load and save.
    for (std::size_t f = 1; f < mFrames.size(); ++f) {
        const auto figures = figuresOf(static_cast<Frame>(f));
        if (figures.size() != mLaidOut[f].size())
            qFatal("category frame %s lays out %zu boxes for %zu figures",
                   qPrintable(mFrames[f]->objectName()), mLaidOut[f].size(), figures.size());
        for (const FieldId id : figures) {
            const auto laid = std::find_if(mLaidOut[f].begin(), mLaidOut[f].end(),
                                           [id](const PanelBox& b) { return b.field == id; });
            if (laid == mLaidOut[f].end())
                qFatal("category frame %s has no box for %.*s",
                       qPrintable(mFrames[f]->objectName()),
                       static_cast<int>(numberField(id).name.size()), numberField(id).name.data());
            mBoxes[f].push_back({laid->widget, id, laid->widget->toolTip()});
        }
    }
}

QWidget* CategoryPanels::frame(Frame f) const { return mFrames[slot(f)]; }

void CategoryPanels::present() {
    mShown = chooseFrame(categoryOf(mDoc.itemtype), mDoc.controle, mDoc.sheildAc);
    for (std::size_t f = 1; f < mFrames.size(); ++f)
        if (f != slot(mShown)) {
            mFrames[f]->hide();
            if (mNotHere[f])
                mNotHere[f]->hide();
        }
    if (mShown == Frame::None)
        return;
    mFrames[slot(mShown)]->show();

    mReadOnly.clear();
    if (QLabel* note = mNotHere[slot(mShown)]) {
        note->clear();
        note->hide();
    }
    for (const Box& box : mBoxes[slot(mShown)]) {
        setBoxText(box.widget, QString::number(numberValue(mDoc, numberField(box.field))));
        place(box, placementOf(mDoc, box.field));
    }
    if (mShown == Frame::Arrows)
        mArrowWeight->setToolTip(QStringLiteral(
            "I don't really know if you can add weight to an arrow, but please try and tell me"));
    if (mShown == Frame::Boots)
        mBootProperty->setVisible(mDoc.controle != mDoc.ExtendedHeader);
}

void CategoryPanels::place(const Box& box, const Placement& placement) {
    showReadOnly(box.widget, !placement.editable);
    if (placement.editable) {
        box.widget->setToolTip(box.toolTip);
        return;
    }
    // What the box would show is not the figure: the file holds something else there.
    setBoxText(box.widget, QStringLiteral("\u2014"));
    box.widget->setToolTip(QString::fromStdString(placement.why));
    mReadOnly.append(box.widget);
    const QString brief = QString::fromStdString(placement.brief);
    if (brief.isEmpty())
        return;
    QLabel* note = noteOf(mShown);
    if (!note->text().contains(brief)) {
        note->setText(note->text().isEmpty() ? QStringLiteral("\u2014 not editable here: ") + brief
                                             : note->text() + QStringLiteral("; ") + brief);
        note->setToolTip(QString::fromStdString(placement.why));
        note->show();
    }
}

QLabel* CategoryPanels::noteOf(Frame f) {
    QLabel*& note = mNotHere[slot(f)];
    if (note)
        return note;
    // The line just below the frame that says, in a few words, why a greyed box cannot be
    // edited (the whole reason is the box's tooltip). Below the frames lies only the
    // background: the line covers no control. Made when first needed, not at start.
    QGroupBox* frame = mFrames[slot(f)];
    note = new QLabel(mClient);
    note->setObjectName(frame->objectName() + QStringLiteral("NotHere"));
    QFont font = QApplication::font();
    font.setBold(false);
    font.setItalic(true);
    note->setFont(font);
    note->setAutoFillBackground(true);
    note->setMargin(twips::px(30));
    note->setGeometry(frame->x(), frame->geometry().bottom() + 1 + twips::px(60), frame->width(),
                      twips::px(285));
    return note;
}

std::optional<CategoryPanels::Refusal> CategoryPanels::collect() {
    for (const Box& box : mBoxes[slot(mShown)]) {
        if (mReadOnly.contains(box.widget))
            continue;
        const NumberField& field = numberField(box.field);
        const std::int64_t smallest = smallestOf(field.width);
        const std::int64_t largest = largestOf(field.width);
        const auto value = parseNumberBox(boxText(box.widget).toStdString(), smallest, largest);
        if (!value)
            return Refusal{box.widget, mFieldNames.value(box.widget), smallest, largest};
        setNumber(mDoc, field, *value);
    }
    return std::nullopt;
}

QList<QPair<FieldId, QString>> CategoryPanels::editedFields() const {
    QList<QPair<FieldId, QString>> fields;
    for (const Box& box : mBoxes[slot(mShown)])
        if (!mReadOnly.contains(box.widget))
            fields.append({box.field, mFieldNames.value(box.widget)});
    return fields;
}

QWidget* CategoryPanels::editableBox(FieldId field) const {
    for (const Box& box : mBoxes[slot(mShown)])
        if (box.field == field && !mReadOnly.contains(box.widget))
            return box.widget;
    return nullptr;
}

void CategoryPanels::hideAll() {
    for (const Frame f : {Frame::Daggs, Frame::TwoHandedS, Frame::OneHandedS, Frame::OtherWeapon,
                          Frame::Boots, Frame::Bullet, Frame::Arrows, Frame::Leather,
                          Frame::CParmor, Frame::Shields, Frame::Helmets, Frame::Misc})
        mFrames[slot(f)]->hide();
    for (QLabel* note : mNotHere)
        if (note)
            note->hide();
    mShown = Frame::None;
    mReadOnly.clear();
}

} // namespace varnholt
