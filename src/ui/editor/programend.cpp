#include "editor/programend.h"

#include "editor/messages.h"

#include <QApplication>
#include <QCloseEvent>

namespace varnholt {

namespace {

const Message ExitQuestion{QStringLiteral("Are you sure you want to EXIT WITHOUT SAVING?"),
                           QStringLiteral("EXIT WITHOUT SAVING?"), Message::Buttons::YesNo,
                           Message::Icon::None, Message::Answer::No};

} // namespace

ProgramEnd::ProgramEnd(QWidget& window, Messages& messages, std::function<bool()> asks)
    : mWindow(window), mMessages(messages), mAsks(std::move(asks)),
      mEnd([] { QApplication::exit(0); }) {}

bool ProgramEnd::confirmed() {
    return mMessages.show(&mWindow, ExitQuestion) == Message::Answer::Yes;
}

void ProgramEnd::end() {
    // Ending at once: the window closes without asking again.
    mEnding = true;
    mEnd();
}

void ProgramEnd::exit() {
    if (!mAsks() || confirmed())
        end();
}

void ProgramEnd::close(QCloseEvent& event) {
    if (mEnding || !mAsks()) {
        event.accept();
        return;
    }
    if (confirmed()) {
        event.accept();
        end();
    } else {
        event.ignore();
    }
}

} // namespace varnholt
