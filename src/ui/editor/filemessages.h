#pragma once

#include "editor/messages.h"

namespace varnholt {

/// What the window says when an item file cannot be read or written.
inline const Message OpenFailed{QStringLiteral("Error opening file!"),
                                QStringLiteral("File open error!")};
inline const Message ReadFailed{QStringLiteral("Error reading file! Nothing was loaded."),
                                QStringLiteral("File open error!")};
inline const Message WriteFailed{
    QStringLiteral("Error writing file! The save did not complete, and the file may be partly "
                   "written."),
    QStringLiteral("File save error!"), Message::Buttons::Ok, Message::Icon::Critical};
inline const Message NoLongerItem{
    QStringLiteral("The file no longer starts as a Baldur's Gate item file (ITM V1): another "
                   "program has changed it. Nothing was saved."),
    QStringLiteral("File save error!"), Message::Buttons::Ok, Message::Icon::Exclamation};

} // namespace varnholt
