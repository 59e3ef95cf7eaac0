#include "opendialog/folderlist.h"

#include "opendialog/foldernames.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QStyle>

namespace varnholt {

namespace {

constexpr int PathRole = Qt::UserRole;

QTreeWidgetItem* entry(const QString& path, const QString& shown, const QIcon& icon) {
    auto* item = new QTreeWidgetItem(QStringList(shown));
    item->setData(0, PathRole, path);
    item->setIcon(0, icon);
    item->setToolTip(0, QDir::toNativeSeparators(path));
    return item;
}

} // namespace

FolderList::FolderList(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    setIndentation(8);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        if (item)
            setPath(item->data(0, PathRole).toString());
    });
}

bool FolderList::setPath(const QString& folder) {
    if (folder.isEmpty())
        return false;
    const QFileInfo info(folder);
    if (!info.isDir())
        return false;
    mPath = QDir::cleanPath(info.absoluteFilePath());
    fill();
    emit pathChanged();
    return true;
}

QStringList FolderList::entries() const {
    QStringList paths;
    for (QTreeWidgetItemIterator it(const_cast<FolderList*>(this)); *it; ++it)
        paths.append((*it)->data(0, PathRole).toString());
    return paths;
}

void FolderList::fill() {
    clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);

    // The way down from the root, each folder one step further in.
    QStringList chain;
    QDir up(mPath);
    chain.prepend(up.absolutePath());
    while (!up.isRoot() && up.cdUp())
        chain.prepend(up.absolutePath());

    QTreeWidgetItem* current = nullptr;
    for (const QString& folder : chain) {
        const QString shown =
            QDir(folder).isRoot() ? QDir::toNativeSeparators(folder) : QFileInfo(folder).fileName();
        QTreeWidgetItem* item = entry(folder, shown, open);
        if (current)
            current->addChild(item);
        else
            addTopLevelItem(item);
        current = item;
    }

    const QDir here(mPath);
    const QStringList subfolders = subfolderNames(mPath);
    for (const QString& name : subfolders)
        current->addChild(entry(here.absoluteFilePath(name), name, closed));

    expandAll();
    setCurrentItem(current);
    scrollToItem(current);
}

} // namespace varnholt
