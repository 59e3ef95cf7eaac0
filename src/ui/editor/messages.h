#pragma once

#include <QString>

class QWidget;

class QMessageBox;

namespace varnholt {

/// A modal message box as the program shows it: prompt, title, buttons, icon, default button.
struct Message {
    enum class Buttons { Ok, YesNo };
    enum class Icon { None, Exclamation, Critical };
    enum class Answer { Ok, Yes, No };

    QString prompt;
    QString title;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    Answer defaultButton = Answer::Ok;

    friend bool operator==(const Message&, const Message&) = default;
};

/// Every question and message of the program goes through this interface: the program shows
/// real message boxes, tests answer them and check what was asked.
class Messages {
public:
    virtual ~Messages() = default;
    /// Shows the message modally over owner and returns the button chosen.
    virtual Message::Answer show(QWidget* owner, const Message& message) = 0;
    /// Asks for a folder with the system's folder chooser, starting in `start`; empty when the
    /// user cancelled (what an implementation that asks nobody answers).
    virtual QString chooseFolder(QWidget* owner, const QString& title, const QString& start) {
        (void)owner;
        (void)title;
        (void)start;
        return {};
    }
    /// Asks for a file to write with the system's file chooser, starting at `start` (a file's
    /// name in its folder), offering `filter` and adding `suffix` to a name typed without one;
    /// empty when the user cancelled (what an implementation that asks nobody answers). It does
    /// not ask whether to replace a file of that name: the program asks that itself.
    virtual QString chooseSaveFile(QWidget* owner, const QString& title, const QString& start,
                                   const QString& filter, const QString& suffix) {
        (void)owner;
        (void)title;
        (void)start;
        (void)filter;
        (void)suffix;
        return {};
    }
};

/// Widens a message box so that its whole title shows in the title bar: the room the title's
/// text takes, and TitleBarExtra pixels for the window's icon and buttons beside it.
void fitTitle(QMessageBox& box);
inline constexpr int TitleBarExtra = 120;

/// Shows messages as Qt message boxes.
class MessageBoxes final : public Messages {
public:
    Message::Answer show(QWidget* owner, const Message& message) override;
    QString chooseFolder(QWidget* owner, const QString& title, const QString& start) override;
    QString chooseSaveFile(QWidget* owner, const QString& title, const QString& start,
                           const QString& filter, const QString& suffix) override;
};

} // namespace varnholt
