#include "editor/itemdrop.h"

#include <QApplication>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace varnholt {

ItemDrop::ItemDrop(QWidget* window, std::function<void(const QString&)> open)
    : QObject(window), mWindow(window), mOpen(std::move(open)) {
    mWindow->setAcceptDrops(true);
    // Watched for the whole application: a box under the pointer would otherwise take the drop
    // as text before the window sees it.
    qApp->installEventFilter(this);
}

ItemDrop::~ItemDrop() { qApp->removeEventFilter(this); }

std::optional<QString> ItemDrop::itemFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1)
        return std::nullopt;
    const QUrl url = data->urls().constFirst();
    if (!url.isLocalFile())
        return std::nullopt;
    const QString path = url.toLocalFile();
    if (!path.endsWith(QStringLiteral(".itm"), Qt::CaseInsensitive) || !QFileInfo(path).isFile())
        return std::nullopt;
    return path;
}

bool ItemDrop::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    if (!watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget != mWindow && !mWindow->isAncestorOf(widget))
        return false;
    auto* drop = static_cast<QDropEvent*>(event);
    const auto path = itemFile(drop->mimeData());
    if (!path) {
        // The window itself takes nothing else; a box keeps its own handling of text.
        if (widget != mWindow)
            return false;
        event->ignore();
        return true;
    }
    drop->acceptProposedAction();
    if (type == QEvent::Drop) {
        // Opened once the drop has ended: the file's messages must not run inside the drag.
        const QString file = QFileInfo(*path).absoluteFilePath();
        QTimer::singleShot(0, this, [this, file] { mOpen(file); });
    }
    return true;
}

} // namespace varnholt
