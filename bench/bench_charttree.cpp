// Figures for the chart window's tree: built on every showing and after every add and delete.
#include "accounts/core/accountsearch.h"
#include "accounts/core/accounttree.h"
#include "store/resultset.h"
#include "store/textcodec.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

// A chart shaped like a large company's: 9 top accounts, 9 below each, then 10, 5 and 4 per
// account down to level 5, cut at the wanted size. Made depth first, so in number order.
ResultSet chartOf(int accounts)
{
    ResultSet rows;
    rows.setColumns({QStringLiteral("ano"), QStringLiteral("aname"), QStringLiteral("acclevel")});
    const std::array<int, 5> fanout{9, 9, 10, 5, 4};
    const std::array<int, 5> width{1, 1, 2, 2, 3};
    const QByteArray name = TextCodec::encode(QStringLiteral("حساب مصروفات تشغيلية متنوعة"));
    auto add = [&](auto &&self, const QByteArray &parent, int level) -> void {
        for (int i = 1; i <= fanout[level - 1] && rows.rowCount() < accounts; ++i) {
            const QByteArray ano = parent + QByteArray::number(i).rightJustified(width[level - 1], '0');
            rows.appendRow({ano, name, QByteArray::number(level)});
            if (level < 5)
                self(self, ano, level + 1);
        }
    };
    add(add, QByteArray(), 1);
    return rows;
}

} // namespace

static void BM_BuildTree(benchmark::State &state)
{
    const ResultSet rows = chartOf(static_cast<int>(state.range(0)));
    AccountTree tree;
    for (auto _ : state) {
        tree.build(rows);
        benchmark::DoNotOptimize(tree.displayOrder().data());
    }
    state.SetItemsProcessed(state.iterations() * rows.rowCount());
}
BENCHMARK(BM_BuildTree)->Arg(177)->Arg(20000)->Unit(benchmark::kMillisecond);

// The longest search: every node's text compared, no match.
static void BM_SearchWithoutMatch(benchmark::State &state)
{
    AccountTree tree;
    tree.build(chartOf(20000));
    const QString text = QStringLiteral("غير موجود");
    for (auto _ : state) {
        AccountSearch search;
        benchmark::DoNotOptimize(search.findNext(tree, text));
    }
}
BENCHMARK(BM_SearchWithoutMatch)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
