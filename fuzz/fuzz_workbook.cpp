// Reads arbitrary bytes as an .xlsx file the user picked for the discount window's import:
// the workbook layer loads it within the import's limits, and every sheet's used cells are read
// back. A file that is no workbook gives an empty document with its reason; only a crash, a
// sanitizer report, a hang or exhausted memory is a fault.
#include "DiscountWorkbookLimits.h"
#include "FuzzFiles.h"
#include "ZipMutator.h"

#include <QXlsx/Document.h>

#include <cstdlib>

SUMALS_FUZZ_ZIP_MUTATOR

namespace {

// Cells read back per input at the most: a sheet's range may span the whole grid.
constexpr qint64 maxCellsRead = 20000;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = SumalsFuzz::writeInput(SumalsFuzz::workFolder() + QStringLiteral("/input.xlsx"), data, size);
    QXlsx::Document workbook(path, discountWorkbookLimits());
    const QStringList sheets = workbook.sheetNames();
    // No sheet and no reason would be a silent failure.
    if (sheets.isEmpty() && workbook.errorString().isEmpty())
        std::abort();
    qint64 read = 0;
    for (int sheet = 0; sheet < sheets.size(); ++sheet) {
        if (!workbook.selectSheet(sheet))
            std::abort();
        const QXlsx::CellRange used = workbook.dimension();
        if (!used.isValid())
            continue;
        for (int row = used.firstRow(); row <= used.lastRow() && read < maxCellsRead; ++row) {
            for (int column = used.firstColumn(); column <= used.lastColumn() && read < maxCellsRead; ++column, ++read) {
                const QVariant value = workbook.read(row, column);
                (void)value.toString();
                (void)workbook.cellFormat(row, column);
            }
        }
        for (int column = 1; column <= 4; ++column)
            (void)workbook.columnWidth(column);
    }
    return 0;
}
