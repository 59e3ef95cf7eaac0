#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QMimeData;
class QWidget;

namespace varnholt {

/// Item files dropped on a window or on any of its boxes: one local file ending in ".itm" (any
/// case) that exists is taken, and opened once the drop has ended; anything else is refused,
/// and a box never takes the file's name as text.
class ItemDrop final : public QObject {
public:
    /// Watches drags over `window` and its children; `open` receives the file's absolute path.
    ItemDrop(QWidget* window, std::function<void(const QString&)> open);
    ~ItemDrop() override;

    /// The local item file a drag carries, alone; nullopt for anything else.
    static std::optional<QString> itemFile(const QMimeData* data);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* mWindow;
    std::function<void(const QString&)> mOpen;
};

} // namespace varnholt
