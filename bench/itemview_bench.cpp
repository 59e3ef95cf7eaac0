// The whole item's view showing an item of 100 effects (one ability with 50, and 50 equipped),
// against a plain QTreeView over a QStandardItemModel of as many rows of three texts:
//
//   frmItemView: the item read into its model, every row expanded, painted   against
//   QTreeView: a standard model of the same number of rows made, shown and painted.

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
/// at 0xAA, the other 50 blocks being the equipped effects; every block "Damage" (code 12)
/// with a duration.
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
        put(bytes, at + 0x0E, 60, 4);
    }
    return bytes;
}

/// How many rows the view shows with every row expanded.
int allRows(const QAbstractItemModel& model, const QModelIndex& parent = {}) {
    int rows = model.rowCount(parent);
    for (int r = 0; r < model.rowCount(parent); ++r)
        rows += allRows(model, model.index(r, 0, parent));
    return rows;
}

void itemView(benchmark::State& state, const std::vector<std::uint8_t>& item) {
    varnholt::frmItemView view;
    view.show();
    for (auto _ : state) {
        view.showItem(item, false);
        view.treeItem->expandAll();
        view.repaint();
        benchmark::DoNotOptimize(view.model().rowCount());
    }
}

void plainTree(benchmark::State& state, int rows) {
    QTreeView tree;
    tree.setUniformRowHeights(true);
    tree.resize(760, 480);
    tree.show();
    for (auto _ : state) {
        QStandardItemModel model(rows, 3);
        for (int r = 0; r < rows; ++r) {
            model.setItem(r, 0, new QStandardItem(QStringLiteral("Field %1").arg(r)));
            model.setItem(r, 1, new QStandardItem(QString::number(r)));
            model.setItem(r, 2, new QStandardItem(QStringLiteral("0x%1").arg(r, 0, 16)));
        }
        tree.setModel(&model);
        tree.repaint();
        benchmark::DoNotOptimize(tree.model()->rowCount());
        tree.setModel(nullptr);
    }
}

} // namespace

int main(int argc, char** argv) {
    return varnholt::bench::guiBenchMain(argc, argv, 9, "0.2", "itemview_bench", [] {
        const auto item = hundredEffects();
        varnholt::ItemTreeModel counted;
        counted.setItem(item);
        const int rows = allRows(counted);

        benchmark::RegisterBenchmark("plain_tree", [rows](benchmark::State& s) {
            plainTree(s, rows);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("item_view", [&item](benchmark::State& s) {
            itemView(s, item);
        })->Unit(benchmark::kMillisecond);

        varnholt::bench::RatioReporter reporter({
            {"Whole item of 100 effects shown / plain QTreeView of as many rows", "item_view",
             "plain_tree", 2.0},
        });
        benchmark::RunSpecifiedBenchmarks(&reporter);
    });
}
