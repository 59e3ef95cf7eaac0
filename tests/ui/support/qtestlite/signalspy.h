#pragma once

// Qt Test's signal recorder, for a Qt built without its test library: each emission of the
// signal is kept as the list of its arguments.

#include <QList>
#include <QObject>
#include <QVariant>

#include <memory>

class QSignalSpy : public QList<QList<QVariant>> {
public:
    /// Records every emission of `signal` by `sender`.
    template <typename Sender, typename... Args>
    QSignalSpy(const Sender* sender, void (Sender::*signal)(Args...))
        : mContext(std::make_unique<QObject>()) {
        QObject::connect(sender, signal, mContext.get(), [this](Args... args) {
            append(QList<QVariant>{QVariant::fromValue(args)...});
        });
    }

private:
    std::unique_ptr<QObject> mContext;
};
