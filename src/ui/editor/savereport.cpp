#include "editor/savereport.h"

#include "item/category.h"
#include "item/itemdocument.h"

#include <QStringList>

#include <algorithm>

namespace varnholt {

Message saveReport(const ItemDocument& doc, const QList<QPair<FieldId, QString>>& panelFields,
                   const std::vector<FieldId>& skipped) {
    // The fields the user sees, in the order the window shows them.
    QList<QPair<FieldId, QString>> shown = {
        {FieldId::Cost, CostName},
        {FieldId::LoreNeeded, LoreName},
        {FieldId::InvenPic, QStringLiteral("the Inventory icon")},
        {FieldId::RCPic, QStringLiteral("the Right-Click icon")},
        {FieldId::StorPic, QStringLiteral("the In Stores icon")},
    };
    if (categoryOf(doc.itemtype).quickSlotShown)
        shown.append({FieldId::QuickSPic, QStringLiteral("the Quick-Slot icon")});
    shown.append(panelFields);
    shown.append({FieldId::Flags, QStringLiteral("the usability and attribute flags")});

    QStringList left;
    for (const auto& [field, name] : std::as_const(shown))
        if (std::find(skipped.begin(), skipped.end(), field) != skipped.end() &&
            !left.contains(name))
            left.append(name);
    if (left.isEmpty())
        return {QStringLiteral("Save completed successfully!"), QStringLiteral("FILE SAVE")};
    QString names = left.takeLast();
    if (!left.isEmpty())
        names = left.join(QStringLiteral(", ")) + QStringLiteral(" and ") + names;
    const bool one = !names.contains(QStringLiteral(" and ")) && !names.contains(QLatin1Char(','));
    return {QStringLiteral("Saved, except %1: %2 past the end of this %3-byte file, so %4 not "
                           "written.")
                .arg(names, one ? QStringLiteral("it lies") : QStringLiteral("they lie"))
                .arg(doc.controle)
                .arg(one ? QStringLiteral("it was") : QStringLiteral("they were")),
            QStringLiteral("FILE SAVE"), Message::Buttons::Ok, Message::Icon::Exclamation};
}

} // namespace varnholt
