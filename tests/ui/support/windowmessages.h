#pragma once

#include "editor/messages.h"

namespace varnholt::test {

// The main window's fixed messages as the user sees them, written out once for the tests that
// check them whole (text, caption, buttons, icon and default answer).

inline const Message SavedMessage{QStringLiteral("Save completed successfully!"),
                                  QStringLiteral("FILE SAVE")};
inline const Message OpenErrorMessage{QStringLiteral("Error opening file!"),
                                      QStringLiteral("File open error!")};
inline const Message ExitQuestion{QStringLiteral("Are you sure you want to EXIT WITHOUT SAVING?"),
                                  QStringLiteral("EXIT WITHOUT SAVING?"), Message::Buttons::YesNo,
                                  Message::Icon::None, Message::Answer::No};

} // namespace varnholt::test
