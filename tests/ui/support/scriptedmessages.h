#pragma once

#include "editor/messages.h"

#include <QList>

#include <deque>
#include <ostream>

namespace varnholt::test {

/// Answers the program's messages in tests: records each one and answers Yes or No from a
/// queue set by the test (OK for messages with one button).
class ScriptedMessages final : public Messages {
public:
    QList<Message> shown;
    std::deque<Message::Answer> answers;

    Message::Answer show(QWidget*, const Message& message) override {
        shown.append(message);
        if (message.buttons == Message::Buttons::Ok)
            return Message::Answer::Ok;
        if (answers.empty())
            return message.defaultButton;
        const Message::Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    /// The prompts shown so far, in order.
    QStringList prompts() const {
        QStringList p;
        for (const Message& m : shown)
            p.append(m.prompt);
        return p;
    }
};

} // namespace varnholt::test

// Readable failure output for messages.
inline void PrintTo(const varnholt::Message& m, std::ostream* os) {
    *os << '"' << m.prompt.toStdString() << "\" / \"" << m.title.toStdString() << '"';
}
