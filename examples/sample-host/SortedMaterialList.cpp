/*
 * Sorts the sample's first material model by unit price through a proxy and writes it as plain
 * text, once ascending and once descending, to a stream and to a file. One function builds the
 * proxy, and the printing function reads it twice, changing only the sort order in between.
 */
#include "DemoSteps.h"

#include "DataProxyModel.h"
#include "SampleStudy.h"
#include "SumalsRoles.h"
#include "SumalsSortProxyModel.h"
#include "ViewSettingsSumal.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTextStream>

namespace {

// Indexed by the row type number, so the order of the names matters: type 2 prints "total".
const char *const rowTypeNames[] = {"header", "item", "total", "spacer"};

int columnWidth(int column)
{
    return column == 1 ? 30 : 23;
}

// One line per row: its type, then the cells of every column, left-aligned in fixed widths.
QString tableText(const QAbstractItemModel *model)
{
    QString text;
    QTextStream s(&text);
    s.setFieldAlignment(QTextStream::AlignLeft);
    // A field width stays set on the stream until changed, so it is given anew before each column.
    // It only pads: a longer text is written whole and pushes the rest of its row to the right.
    s << qSetFieldWidth(8) << "row";
    for (int c = 0; c < model->columnCount(); ++c)
        s << qSetFieldWidth(columnWidth(c)) << model->headerData(c, Qt::Horizontal).toString();
    // Width 0 ends the padding; otherwise the line break itself would be filled up to the last
    // column's width.
    s << qSetFieldWidth(0) << "\n";
    for (int r = 0; r < model->rowCount(); ++r) {
        const int type = model->index(r, 0).data(SumalsRoles::RowTypeRole).toInt();
        s << qSetFieldWidth(8) << (type >= 0 && type <= 3 ? rowTypeNames[type] : "?");
        for (int c = 0; c < model->columnCount(); ++c)
            s << qSetFieldWidth(columnWidth(c)) << model->index(r, c).data().toString();
        s << qSetFieldWidth(0) << "\n";
    }
    return text;
}

} // namespace

// The caller owns the proxy, which refers to the sample's model without owning it, so the sample
// must outlive it.
std::unique_ptr<SumalsSortProxyModel> sortedMaterialList(const SumalsTest::SampleStudy &sample, Qt::SortOrder order)
{
    // As the export run does it: section and order first, then the model, which sorts it.
    const ViewSettingsSumal *view = sample.materialView();
    auto proxy = std::make_unique<SumalsSortProxyModel>(sample.user(), view, nullptr);
    proxy->setSortedSection(view->columnNumberById(QStringLiteral("unitPrice")));
    proxy->setSortedOrder(order);
    proxy->setSourceModel(sample.materialModel(0));
    return proxy;
}

bool printSortedMaterialList(const SumalsTest::SampleStudy &sample, const QString &outDir, QTextStream &out)
{
    const std::unique_ptr<SumalsSortProxyModel> proxy = sortedMaterialList(sample, Qt::AscendingOrder);
    QString text = QStringLiteral("Material list of the first panel, by unit price, ascending:\n");
    text += tableText(proxy.get());
    proxy->setSortedOrder(Qt::DescendingOrder);
    text += QStringLiteral("\nThe same, descending:\n");
    text += tableText(proxy.get());
    // The text goes to the stream before the file is opened, so it is shown even when the file
    // cannot be written.
    out << text;

    const QString path = QDir(outDir).filePath(QStringLiteral("sorted-material-list.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        out << "sample-host: cannot write " << path << ": " << file.errorString() << "\n";
        return false;
    }
    const QByteArray bytes = text.toUtf8();
    // Written bytes may still sit in the file's buffer, so the flush is checked too; a full disk
    // may show only there.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        out << "sample-host: cannot write " << path << ": " << file.errorString() << "\n";
        return false;
    }
    out << "sample-host: wrote " << path << "\n";
    return true;
}
