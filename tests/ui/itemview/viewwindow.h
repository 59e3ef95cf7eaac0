#pragma once

// The main window and the whole item's view it opens, for the tests that work through both.

#include "editor/filepath.h"
#include "editor/frmmain.h"
#include "itemview/frmitemview.h"
#include "itemview/itemtree.h"
#include "itemview/structureactions.h"
#include "support/scriptedmessages.h"
#include "support/tempdir.h"

#include <QFile>
#include <QLineEdit>
#include <QTreeView>

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace varnholt::test {

/// The test's own data folder, where backups go, while it lives; the variables are given back
/// as they were.
class DataFolder {
public:
    explicit DataFolder(const std::filesystem::path& path) {
        for (const char* name : Names) {
            mBefore.push_back({qEnvironmentVariableIsSet(name), qgetenv(name)});
            qputenv(name, QFile::encodeName(fromFilePath(path)));
        }
    }
    ~DataFolder() {
        for (std::size_t k = 0; k < std::size(Names); ++k) {
            if (mBefore[k].first)
                qputenv(Names[k], mBefore[k].second);
            else
                qunsetenv(Names[k]);
        }
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

private:
    static constexpr const char* Names[] = {"XDG_DATA_HOME", "LOCALAPPDATA"};
    std::vector<std::pair<bool, QByteArray>> mBefore;
};

/// The main window on a test's own folders, with the whole item's view at hand.
class ItemViewWindow : public testing::Test {
public:
    ItemViewWindow() : data(dir.path() / "data"), window(messages, [] { return std::string(); }) {}

    /// Opens an item file and the view of the whole item.
    std::filesystem::path open(const std::vector<std::uint8_t>& bytes,
                               const std::string& name = "ITEM.ITM") {
        const auto path = dir.write(name, bytes);
        EXPECT_TRUE(window.loadFile(QString::fromStdString(path), QString::fromStdString(name)));
        window.mnuWholeItem_Click();
        return path;
    }
    frmItemView& view() { return *window.findChild<frmItemView*>(); }
    ItemTreeModel& model() { return view().model(); }
    StructureActions& actions() { return view().structure(); }
    const std::vector<std::uint8_t>& shown() { return model().bytes(); }

    /// Selects rows by their address ("effect[2]", "ability[1]") or, for a list of effects,
    /// by "effects of N" (0: the equipped ones); the last one is current.
    void select(std::initializer_list<const char*> rows) {
        QItemSelectionModel& selection = *view().treeItem->selectionModel();
        selection.clearSelection();
        for (const char* row : rows) {
            const QString text = QString::fromLatin1(row);
            QModelIndex index;
            if (text.startsWith(QStringLiteral("effects of ")))
                index = model().indexOfPlace(
                    {ItemTreeModel::Place::What::Effects, text.mid(11).toInt(), 0});
            else
                index = model().indexOf(text);
            ASSERT_TRUE(index.isValid()) << row;
            selection.setCurrentIndex(index,
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    QLineEdit* cost() { return window.findChild<QLineEdit*>(QStringLiteral("txtCost")); }

    TempDir dir;
    DataFolder data;
    ScriptedMessages messages;
    frmMain window;
};

} // namespace varnholt::test
