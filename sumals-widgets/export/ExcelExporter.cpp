#include "ExcelExporter.h"

#include "KorvoPanel.h"
#include "KorvoStudy.h"
#include "KorvoUser.h"
#include "SumalsRoles.h"

#include <QXlsx/Document.h>

#include <QAbstractItemModel>
#include <QObject>
#include <QtDebug>

#include <algorithm>

namespace Exporter {

namespace {

constexpr double ColumnWidth = 30.0;
constexpr int DefaultDecimals = 2;
// Excel's number formats show at most 30 decimals.
constexpr int MaxDecimals = 30;
constexpr qsizetype MaxSheetName = 31;
// The characters a workbook cell holds.
constexpr qsizetype MaxCellText = 32767;

// The number format of a double column: "#0." and one "0" per decimal; the general format for
// none.
QXlsx::Format decimalsFormat(const QAbstractItemModel* model, int column)
{
    const QVariant given = model->headerData(column, Qt::Horizontal, SumalsRoles::HeaderDecimalsRole);
    const int decimals = std::min(given.isValid() ? given.toInt() : DefaultDecimals, MaxDecimals);
    QXlsx::Format format;
    if (decimals > 0)
        format.setNumberFormat(QStringLiteral("#0.") + QString(decimals, u'0'));
    return format;
}

// At most `length` UTF-16 units of `text`, never half of a surrogate pair.
QString cut(const QString& text, qsizetype length)
{
    if (text.size() <= length)
        return text;
    if (length > 0 && text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length);
}

// `wanted` with what a sheet name cannot hold replaced, cut to the name length.
QString validSheetName(const QString& wanted)
{
    static const QString forbidden = QStringLiteral("[]:*?/\\");
    QString name = wanted;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        const bool paired = (c.isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate())
                            || (c.isLowSurrogate() && i > 0 && name.at(i - 1).isHighSurrogate());
        if (forbidden.contains(c) || c.unicode() < 0x20 || c.unicode() == 0xFFFE || c.unicode() == 0xFFFF
            || (c.isSurrogate() && !paired))
            name[i] = u'_';
    }
    name = cut(name, MaxSheetName);
    if (name.startsWith(u'\''))
        name[0] = u'_';
    if (name.endsWith(u'\''))
        name[name.size() - 1] = u'_';
    return name;
}

bool nameTaken(const QXlsx::Document& document, const QString& name)
{
    return document.sheetNames().contains(name, Qt::CaseInsensitive);
}

// Adds a sheet for `wanted` under a name the workbook accepts and no other sheet has; the
// name it got, or empty when even that was refused.
QString addSheet(QXlsx::Document& document, const QString& wanted)
{
    const QString base = validSheetName(wanted.isEmpty() ? QObject::tr("IDS_SANS_NOM") : wanted);
    QString name = base;
    // Each try past the first skips a name a sheet already has, so this ends within
    // sheets + 2 tries.
    for (int n = 2; !QXlsx::Document::isValidSheetName(name) || nameTaken(document, name); ++n) {
        const QString suffix = QStringLiteral(" (%1)").arg(n);
        name = cut(base, MaxSheetName - suffix.size()) + suffix;
    }
    if (!document.addSheet(name)) {
        qWarning().noquote() << "Excel export: the workbook refused the sheet name" << name;
        return QString();
    }
    return name;
}

// Writes the rows of one model from sheet row 2: the column formats are worked out once per
// model, not once per cell.
class SheetWriter
{
public:
    SheetWriter(QXlsx::Document& document, const QAbstractItemModel* model, const QList<int>& columns)
        : m_document(document)
        , m_columns(columns)
    {
        m_formats.reserve(columns.size());
        for (int column : columns)
            m_formats.append(decimalsFormat(model, column));
    }

    void writeHeader(const QAbstractItemModel* model)
    {
        // A header value that the workbook cannot hold leaves its cell empty.
        for (qsizetype j = 0; j < m_columns.size(); ++j)
            m_document.write(1, int(j) + 1, model->headerData(m_columns.at(j), Qt::Horizontal, Qt::DisplayRole));
    }

    // Writes `index` and, with `detailed`, its children depth first; a top-level row with
    // children is then represented by its children alone.
    void writeRowRecursive(const QModelIndex& index, bool detailed)
    {
        const QAbstractItemModel* model = index.model();
        const QModelIndex parent = index.parent();
        const int childCount = detailed ? model->rowCount(index) : 0;
        if (!detailed || parent.isValid() || childCount == 0)
            writeRow(model, index, parent);
        if (!detailed)
            return;
        for (int row = 0; row < childCount; ++row)
            writeRowRecursive(model->index(row, 0, index), true);
    }

private:
    // The cells come from the model with the row's parent looked up once, not once per cell
    // as sibling() would through a proxy.
    void writeRow(const QAbstractItemModel* model, const QModelIndex& index, const QModelIndex& parent)
    {
        for (qsizetype j = 0; j < m_columns.size(); ++j) {
            const int column = m_columns.at(j);
            const QModelIndex cell = column == index.column() ? index : model->index(index.row(), column, parent);
            const QVariant value = cell.data(Qt::DisplayRole);
            const int typeId = value.typeId();
            const bool decimal = typeId == QMetaType::Double || typeId == QMetaType::Float;
            const int sheetColumn = int(j) + 1;
            // What the workbook cannot hold as it is still shows, as its text.
            if (!m_document.write(m_row, sheetColumn, value, decimal ? m_formats.at(j) : QXlsx::Format())
                && !m_document.write(m_row, sheetColumn, value.toString()))
                writeCutText(sheetColumn, value.toString());
        }
        ++m_row;
    }

    // A text longer than a cell holds: as much of its beginning as the workbook accepts, at
    // most MaxCellText characters and never half of a surrogate pair. The workbook counts the
    // escapes it adds to some texts, so the accepted length is searched for below that limit.
    void writeCutText(int sheetColumn, const QString& text)
    {
        qsizetype accepted = 0;
        qsizetype refused = std::min(text.size(), MaxCellText) + 1;
        while (refused - accepted > 1) {
            const qsizetype length = accepted + (refused - accepted) / 2;
            if (m_document.write(m_row, sheetColumn, cut(text, length)))
                accepted = length;
            else
                refused = length;
        }
        // The last try may have been refused: the accepted length is written last.
        const QString written = cut(text, accepted);
        m_document.write(m_row, sheetColumn, written);
        qWarning().noquote() << QStringLiteral("Excel export: the text of row %1, column %2 has %3 characters, "
                                               "more than a workbook cell holds; its first %4 are written")
                                    .arg(m_row)
                                    .arg(sheetColumn)
                                    .arg(text.size())
                                    .arg(written.size());
    }

    QXlsx::Document& m_document;
    const QList<int>& m_columns;
    QList<QXlsx::Format> m_formats;
    int m_row = 2;
};

} // namespace

ExcelExporter::ExcelExporter(Type type)
    : AbstractExporter(translatedWithWord("IDS_EXPORTATION_VERS", QStringLiteral("Excel")),
                       QObject::tr("Microsoft Excel (*.xlsx)"), QStringLiteral("xlsx"),
                       translatedWithWord("IDS_EXPORTATION_NOM_FICHIER", QStringLiteral("Excel")),
                       tableOptions(type))
{
}

bool ExcelExporter::doExport(const QString& file, const QList<QAbstractItemModel*>& models, KorvoUser* user)
{
    const bool sheetPerPanel = m_options.testFlag(PanelGroup);
    if (!checkModelsAndPanels(models, sheetPerPanel))
        return false;

    QXlsx::Document document;
    QString first;
    if (!sheetPerPanel) {
        const KorvoStudy* study = user ? user->study() : nullptr;
        // The study's name goes through the translation like a key: unchanged unless a
        // translation with that text exists.
        const QString name = study ? QObject::tr(study->name().toUtf8().constData()) : QString();
        first = addSheet(document, name);
        if (first.isEmpty())
            return false;
    }

    const bool detailed = userOption(SumalSettings::Detailed);
    for (qsizetype i = 0; i < models.size(); ++i) {
        const QAbstractItemModel* model = computeExportModel(models.at(i));
        if (sheetPerPanel) {
            const QString name = addSheet(document, m_panels.at(i)->name().toString());
            if (name.isEmpty())
                return false;
            if (first.isEmpty())
                first = name;
        }
        if (model->columnCount() > 0)
            document.setColumnWidth(1, model->columnCount(), ColumnWidth);

        SheetWriter writer(document, model, m_columns);
        writer.writeHeader(model);
        const int rowCount = model->rowCount();
        for (int row = 0; row < rowCount; ++row)
            writer.writeRowRecursive(model->index(row, 0), detailed);
    }

    document.selectSheet(first);
    if (!document.saveAs(file)) {
        qWarning().noquote() << "Failed to save" << file << ":" << document.errorString();
        return false;
    }
    return true;
}

} // namespace Exporter
