#pragma once

#include "editor/messages.h"

#include <QList>
#include <QStringList>

#include <deque>
#include <ostream>

namespace varnholt::test {

/// Answers the program's messages in tests: records each one and answers Yes or No from a
/// queue set by the test (OK for messages with one button).
class ScriptedMessages final : public Messages {
public:
    QList<Message> shown;
    std::deque<Message::Answer> answers;
    /// The folders the folder chooser answers, in order; it answers "cancelled" (empty) when
    /// none is left. Each question asked is kept in folderQuestions.
    std::deque<QString> folders;
    QStringList folderQuestions;
    /// The files the save file chooser answers, in order; it answers "cancelled" (empty) when
    /// none is left. Where each question started (the file offered) is kept in saveFileStarts.
    std::deque<QString> saveFiles;
    QStringList saveFileStarts;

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

    QString chooseFolder(QWidget*, const QString& title, const QString&) override {
        folderQuestions.append(title);
        if (folders.empty())
            return {};
        QString folder = folders.front();
        folders.pop_front();
        return folder;
    }

    QString chooseSaveFile(QWidget*, const QString&, const QString& start, const QString&,
                           const QString&) override {
        saveFileStarts.append(start);
        if (saveFiles.empty())
            return {};
        QString file = saveFiles.front();
        saveFiles.pop_front();
        return file;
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
