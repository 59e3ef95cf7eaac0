/*
 * Keeps the facts about the open item and decides, when it is opened, whether it can be saved. An
 * empty mRefusal means it can; mState carries the matching words for the status bar. opened tests
 * the reasons in order and the first that applies wins, so the file is tried for writing only when
 * neither of the others does.
 */
#include "editor/openitem.h"

#include "editor/filepath.h"
#include "item/fileaccess.h"
#include "session/gamesession.h"

#include <QFileInfo>

namespace varnholt {

OpenItem::OpenItem() = default;
OpenItem::~OpenItem() = default;

void OpenItem::opened(const QString& path, const QString& fileName, const QString& readOnlyWhere,
                      std::string_view layoutReason, FileAccess& files) {
    mFileName = fileName;
    mState.clear();
    mRefusal.clear();
    if (!readOnlyWhere.isEmpty()) {
        mState = QStringLiteral(" \u2014 in %1 \u2014 read only").arg(readOnlyWhere);
        mRefusal = QStringLiteral("Nothing is saved: %1 is read from %2. Copy to Override makes "
                                  "a copy that can be edited.")
                       .arg(fileName, readOnlyWhere);
    } else if (!layoutReason.empty()) {
        const QString why =
            QString::fromUtf8(layoutReason.data(), static_cast<qsizetype>(layoutReason.size()));
        mState = QStringLiteral(" \u2014 ") + why;
        mRefusal = QStringLiteral("Nothing is saved: ") + why;
    } else if (!files.openForUpdate(toFilePath(path))) {
        mState = QStringLiteral(" \u2014 read only: the file cannot be written");
        // isWritable only picks the wording here; the refusal itself is already decided.
        mRefusal = QStringLiteral("Nothing is saved: %1 cannot be written (%2).")
                       .arg(fileName, QFileInfo(path).isWritable()
                                          ? QStringLiteral("another program holds it")
                                          : QStringLiteral("permission denied"));
    }
    mOpen = true;
    // Fixed at this moment: a later refuse changes mRefusal but not this.
    mOpenedWritable = mRefusal.isEmpty();
}

void OpenItem::setArchived(std::unique_ptr<ArchivedItem> archived) {
    mArchived = std::move(archived);
}

// mOpenedWritable is kept, as it speaks of the item last opened.
void OpenItem::close() {
    mOpen = false;
    mFileName.clear();
    mRefusal.clear();
    mState.clear();
    mComparable = false;
    mArchived.reset();
}

} // namespace varnholt
