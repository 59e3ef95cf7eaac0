#pragma once

#include <functional>

class QCloseEvent;
class QWidget;

namespace varnholt {

class Messages;

/// How the program ends from the main window: Exit and the window's close button ask first
/// while `asks` says so, and the program ends through the end given (QApplication::exit by
/// default). Once ending, the window closes without asking again.
class ProgramEnd {
public:
    ProgramEnd(QWidget& window, Messages& messages, std::function<bool()> asks);

    /// What ending the program does.
    void setEnd(std::function<void()> end) { mEnd = std::move(end); }
    /// Exit: ends the program unless the user, asked, keeps it running.
    void exit();
    /// The close button: the window closes, and the program ends when the user was asked and
    /// said yes; the window stays when the user said no.
    void close(QCloseEvent& event);

private:
    bool confirmed();
    void end();

    QWidget& mWindow;
    Messages& mMessages;
    std::function<bool()> mAsks;
    std::function<void()> mEnd;
    bool mEnding = false;
};

} // namespace varnholt
