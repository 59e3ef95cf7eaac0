// The whole item's view showing an item of 100 effects (one ability with 50, and 50 equipped),
// against a plain QTreeView over a QStandardItemModel of the same rows with the same texts (the
// effects' sentences, their parameters' parts by name):
//
//   frmItemView: the item read into its model, every row expanded, painted   against
//   QTreeView: a standard model of the same tree of texts made, expanded, shown and painted.
//
// Both are scrolled to the first equipped effect, so that effects' rows are what is painted.

#include "guibench.h"
#include "itemview/frmitemview.h"
#include "ratioreporter.h"

#include <QStandardItemModel>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int AbilityEffects = 50;
constexpr int EquippedEffects = 50;

void put(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value, int width) {
    for (int k = 0; k < width; ++k)
        bytes[at + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(value >> (8 * k));
}

/// An item of one ability at 0x72 whose effects are the first 50 blocks of the effect table
/// at 0xAA, the other 50 blocks being the equipped effects; every block "HP damage" (code 12)
/// of 8, fire set to the value, with a duration.
std::vector<std::uint8_t> hundredEffects() {
    const std::size_t effects = 0x72 + 56;
    std::vector<std::uint8_t> bytes(effects + 48 * (AbilityEffects + EquippedEffects), 0);
    const char signature[] = "ITM V1  ";
    for (std::size_t k = 0; k < 8; ++k)
        bytes[k] = static_cast<std::uint8_t>(signature[k]);
    put(bytes, 0x64, 0x72, 4);
    put(bytes, 0x68, 1, 2);
    put(bytes, 0x6A, static_cast<std::uint32_t>(effects), 4);
    put(bytes, 0x6E, AbilityEffects, 2);
    put(bytes, 0x70, EquippedEffects, 2);
    bytes[0x72] = 1;                            // melee
    put(bytes, 0x72 + 0x1E, AbilityEffects, 2); // its effects: blocks 0..49
    for (int b = 0; b < AbilityEffects + EquippedEffects; ++b) {
        const std::size_t at = effects + 48 * static_cast<std::size_t>(b);
        put(bytes, at, 12, 2);
        put(bytes, at + 0x04, 8, 4);
        put(bytes, at + 0x08, 0x80001, 4);
        put(bytes, at + 0x0E, 60, 4);
    }
    return bytes;
}

/// The texts of a row of the view and of the rows under it.
struct Row {
    QString texts[3];
    std::vector<Row> children;
};

std::vector<Row> rowsOf(const QAbstractItemModel& model, const QModelIndex& parent = {}) {
    std::vector<Row> rows;
    for (int r = 0; r < model.rowCount(parent); ++r) {
        Row row;
        for (int c = 0; c < 3; ++c)
            row.texts[c] = model.index(r, c, parent).data().toString();
        row.children = rowsOf(model, model.index(r, 0, parent));
        rows.push_back(std::move(row));
    }
    return rows;
}

void addRows(QStandardItem& parent, const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        QList<QStandardItem*> items;
        for (const QString& text : row.texts)
            items.append(new QStandardItem(text));
        addRows(*items.front(), row.children);
        parent.appendRow(items);
    }
}

void itemView(benchmark::State& state, const std::vector<std::uint8_t>& item) {
    varnholt::frmItemView view;
    view.show();
    for (auto _ : state) {
        view.showItem(item, false);
        view.treeItem->expandAll();
        // The equipped effects at the top: their sentences and parts are what is painted.
        view.treeItem->scrollTo(view.model().indexOf(QStringLiteral("effect[1]")),
                                QAbstractItemView::PositionAtTop);
        view.repaint();
        benchmark::DoNotOptimize(view.model().rowCount());
    }
}

void plainTree(benchmark::State& state, const std::vector<Row>& rows) {
    QTreeView tree;
    tree.setUniformRowHeights(true);
    tree.resize(760, 480);
    tree.show();
    for (auto _ : state) {
        QStandardItemModel model(0, 3);
        addRows(*model.invisibleRootItem(), rows);
        tree.setModel(&model);
        tree.expandAll();
        const QModelIndex equipped = model.index(model.rowCount() - 1, 0);
        tree.scrollTo(model.index(0, 0, equipped), QAbstractItemView::PositionAtTop);
        tree.repaint();
        benchmark::DoNotOptimize(tree.model()->rowCount());
        tree.setModel(nullptr);
    }
}

} // namespace

int main(int argc, char** argv) {
    return varnholt::bench::guiBenchMain(argc, argv, 9, "0.2", "itemview_bench", [] {
        const auto item = hundredEffects();
        // The texts as the view shows them, read once from a view of the item.
        std::vector<Row> rows;
        {
            varnholt::frmItemView shown;
            shown.showItem(item, false);
            rows = rowsOf(shown.model());
        }

        benchmark::RegisterBenchmark("plain_tree", [&rows](benchmark::State& s) {
            plainTree(s, rows);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("item_view", [&item](benchmark::State& s) {
            itemView(s, item);
        })->Unit(benchmark::kMillisecond);

        varnholt::bench::RatioReporter reporter({
            {"Whole item of 100 effects shown / plain QTreeView of the same rows", "item_view",
             "plain_tree", 2.0},
        });
        benchmark::RunSpecifiedBenchmarks(&reporter);
    });
}
