// Reading a workbook of n rows of 16,384 cells, the cells of each row listed in column order or
// from the last column to the first: the time per cell should not depend on the order (the
// reader puts the cells of a sheet in order before it stores them), which the fitted
// complexity of both orders shows.

#include "PackageBuilder.h"

#include <QXlsx/Document.h>

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int lastColumn = 16384;

QByteArray columnName(int column)
{
    QByteArray name;
    for (; column > 0; column = (column - 1) / 26)
        name.prepend(char('A' + (column - 1) % 26));
    return name;
}

void readWorkbook(benchmark::State& state, bool reversed)
{
    const int rows = int(state.range(0));
    QByteArray sheetData;
    for (int row = 1; row <= rows; ++row) {
        sheetData += "<row r=\"" + QByteArray::number(row) + "\">";
        for (int i = 1; i <= lastColumn; ++i) {
            const int column = reversed ? lastColumn + 1 - i : i;
            sheetData += "<c r=\"" + columnName(column) + QByteArray::number(row) + "\"><v>" + QByteArray::number(i) + "</v></c>";
        }
        sheetData += "</row>";
    }
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("cells.xlsx"));
    if (!QXlsxTest::writePackage(fileName, QXlsxTest::minimalWorkbook(sheetData))) {
        state.SkipWithError("cannot write the workbook");
        return;
    }
    for (auto _ : state) {
        const QXlsx::Document document(fileName);
        if (document.sheetNames().isEmpty()) {
            state.SkipWithError("the workbook was not read");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * rows * lastColumn);
    state.SetComplexityN(rows);
}

void inColumnOrder(benchmark::State& state)
{
    readWorkbook(state, false);
}

void fromTheLastColumn(benchmark::State& state)
{
    readWorkbook(state, true);
}

} // namespace

BENCHMARK(inColumnOrder)->RangeMultiplier(2)->Range(4, 32)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(fromTheLastColumn)->RangeMultiplier(2)->Range(4, 32)->Unit(benchmark::kMillisecond)->Complexity();

BENCHMARK_MAIN();
