#pragma once

#include "editor/messages.h"
#include "item/numberfields.h"

#include <QList>
#include <QPair>
#include <QString>

#include <vector>

namespace varnholt {

struct ItemDocument;

/// The save's message: "Save completed successfully!", or which of the fields the window shows
/// lie past the end of the file and were not written. `panelFields` are the category panel's
/// editable figures with the names the window gives them.
Message saveReport(const ItemDocument& doc, const QList<QPair<FieldId, QString>>& panelFields,
                   const std::vector<FieldId>& skipped);

/// The names the save's refusals and report give the two number boxes of every item.
inline const QString CostName = QStringLiteral("Item Value");
inline const QString LoreName = QStringLiteral("Lore Needed");

} // namespace varnholt
