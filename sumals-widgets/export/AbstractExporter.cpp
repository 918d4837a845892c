#include "AbstractExporter.h"

#include "ExportFileWriter.h"
#include "KorvoPanel.h"
#include "LocaleNumberFormatter.h"
#include "SumalsRoles.h"

#include <QAbstractProxyModel>
#include <QLocale>
#include <QObject>
#include <QTextStream>
#include <QtDebug>

#include <algorithm>

namespace Exporter {

namespace {

constexpr int DefaultDecimals = 2;
using Quoting = void (*)(QString& line, QStringView cell);

int columnDecimals(const QAbstractItemModel* model, int column)
{
    const QVariant decimals = model->headerData(column, Qt::Horizontal, SumalsRoles::HeaderDecimalsRole);
    return decimals.isValid() ? decimals.toInt() : DefaultDecimals;
}

// Removes every white space character: the group separators of many locales are (narrow,
// non-breaking) spaces, which outside readers would not take as part of a number.
QString withoutWhiteSpace(QString text)
{
    const auto isSpace = [](QChar c) { return c.isSpace(); };
    if (std::any_of(text.cbegin(), text.cend(), isSpace))
        text.removeIf(isSpace);
    return text;
}

QString cellValueText(const QVariant& value, int decimals, const QLocale& locale)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return withoutWhiteSpace(locale.toString(value.toDouble(), 'f', decimals));
    case QMetaType::Int:
    case QMetaType::LongLong:
        return withoutWhiteSpace(value.toString());
    default:
        return value.toString();
    }
}

// The system locale for formatting many numbers. QLocale::system() asks the platform again for
// each number; the locale of the same language and territory holds the same data in memory and
// is used when it formats sample numbers exactly alike (it would not where the user customised
// the system's number format).
QLocale numberLocale()
{
    const QLocale system = QLocale::system();
    QLocale same(system.language(), system.script(), system.territory());
    same.setNumberOptions(system.numberOptions());
    constexpr double samples[] = {-1234567.891, 0.5, 12345678901.25};
    for (double sample : samples) {
        for (int decimals : {0, 3}) {
            if (same.toString(sample, 'f', decimals) != system.toString(sample, 'f', decimals))
                return system;
        }
    }
    return same;
}

// Writes the rows of one model. The decimals of the exported columns and the locale are looked
// up once per model rather than once per cell.
class RowWriter
{
public:
    RowWriter(QTextStream& out, const QAbstractItemModel* model, const QList<int>& columns,
              QChar separator, Quoting quote)
        : m_out(out)
        , m_columns(columns)
        , m_separator(separator)
        , m_quote(quote)
        , m_numbers(numberLocale())
    {
        m_decimals.reserve(columns.size());
        for (int column : columns)
            m_decimals.append(columnDecimals(model, column));
    }

    // Writes `index` and, with `detailed`, its children depth first; a top-level row with
    // children is then represented by its children alone.
    void writeRowRecursive(const QModelIndex& index, bool detailed)
    {
        if (!detailed) {
            writeRow(index);
            return;
        }
        const QAbstractItemModel* model = index.model();
        const int childCount = model->rowCount(index);
        if (index.parent().isValid() || childCount == 0)
            writeRow(index);
        for (int row = 0; row < childCount; ++row)
            writeRowRecursive(model->index(row, 0, index), true);
    }

private:
    void writeRow(const QModelIndex& index)
    {
        // Keeps the buffer's capacity from line to line.
        m_line.resize(0);
        for (qsizetype i = 0; i < m_columns.size(); ++i) {
            if (i > 0)
                m_line += m_separator;
            const int column = m_columns.at(i);
            const QModelIndex cell = column == index.column() ? index : index.sibling(index.row(), column);
            const QVariant value = cell.data(Qt::DisplayRole);
            // The same texts as cellText(), without a copy of each text or a QString per number.
            switch (value.typeId()) {
            case QMetaType::QString:
                appendCell(*static_cast<const QString*>(value.constData()));
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                m_cell.resize(0);
                m_numbers.appendFixed(m_cell, value.toDouble(), m_decimals.at(i));
                appendCell(m_cell);
                break;
            case QMetaType::Int:
            case QMetaType::LongLong:
                m_cell.resize(0);
                LocaleNumberFormatter::appendInteger(m_cell, value.toLongLong());
                appendCell(m_cell);
                break;
            default:
                appendCell(value.toString());
                break;
            }
        }
        m_line += u'\n';
        m_out << m_line;
    }

    void appendCell(QStringView text)
    {
        if (m_quote)
            m_quote(m_line, text);
        else
            m_line += text;
    }

    QTextStream& m_out;
    const QList<int>& m_columns;
    QList<int> m_decimals;
    QChar m_separator;
    Quoting m_quote;
    LocaleNumberFormatter m_numbers;
    QString m_line;
    QString m_cell;
};

} // namespace

AbstractExporter::AbstractExporter(QString windowTitle, QString filter, QString extension, QString baseName,
                                   Options options)
    : m_windowTitle(std::move(windowTitle))
    , m_filter(std::move(filter))
    , m_extension(std::move(extension))
    , m_baseName(std::move(baseName))
    , m_options(options)
{
}

AbstractExporter::~AbstractExporter() = default;

void AbstractExporter::setProxyModel(QAbstractProxyModel* proxy)
{
    m_proxyModel = proxy;
    m_innermostProxy = proxy;
    while (m_innermostProxy) {
        auto* source = qobject_cast<QAbstractProxyModel*>(m_innermostProxy->sourceModel());
        if (!source)
            break;
        m_innermostProxy = source;
    }
}

void AbstractExporter::setUserOption(SumalSettings::Option option, bool value)
{
    const auto i = static_cast<std::size_t>(option);
    if (i >= m_userOptions.size()) {
        qWarning("AbstractExporter::setUserOption: no user option %d", int(option));
        return;
    }
    m_userOptions[i] = value;
}

bool AbstractExporter::userOption(SumalSettings::Option option) const
{
    const auto i = static_cast<std::size_t>(option);
    return i < m_userOptions.size() && m_userOptions[i];
}

QAbstractItemModel* AbstractExporter::computeExportModel(QAbstractItemModel* model) const
{
    if (!m_proxyModel)
        return model;
    m_innermostProxy->setSourceModel(model);
    return m_proxyModel;
}

QString AbstractExporter::cellText(const QModelIndex& index)
{
    if (!index.isValid())
        return QString();
    return cellValueText(index.data(Qt::DisplayRole), columnDecimals(index.model(), index.column()),
                         QLocale::system());
}

void AbstractExporter::exportRows(QTextStream& out, const QAbstractItemModel* model, const QList<int>& columns,
                                  QChar separator, bool detailed, CellQuoting quote)
{
    RowWriter writer(out, model, columns, separator, quote);
    const int rowCount = model->rowCount();
    for (int row = 0; row < rowCount; ++row) {
        const QModelIndex index = model->index(row, 0);
        if (index.data(SumalsRoles::RowTypeRole).toInt() == GroupRow::Total)
            continue;
        writer.writeRowRecursive(index, detailed);
    }
}

QString AbstractExporter::translatedWithWord(const char* key, const QString& word)
{
    const QString text = QObject::tr(key);
    // Without translations the key itself comes back; it has no place marker to fill, and
    // QString::arg would only warn about it.
    return text.contains(u'%') ? text.arg(word) : text;
}

AbstractExporter::Options AbstractExporter::tableOptions(Type type)
{
    const Options study = Options(PanelChooser) | ColumnGroup | DetailedOption;
    return type == Study ? study : study | PanelGroup;
}

void AbstractExporter::writePanelBlock(QTextStream& out, const KorvoPanel& panel)
{
    out << panel.name() << '\n' << panel.quantity() << "\n\n";
}

bool AbstractExporter::checkModelsAndPanels(const QList<QAbstractItemModel*>& models, bool needPanels) const
{
    for (qsizetype i = 0; i < models.size(); ++i) {
        if (!models.at(i)) {
            qWarning().noquote() << "Export failed: model" << i << "is missing";
            return false;
        }
        if (needPanels && (i >= m_panels.size() || !m_panels.at(i))) {
            qWarning().noquote() << "Export failed: no panel for model" << i;
            return false;
        }
    }
    return true;
}

bool AbstractExporter::writeModels(const QString& file, const QList<QAbstractItemModel*>& models, bool needPanels,
                                   bool byteOrderMark, const ModelWriter& write) const
{
    if (!checkModelsAndPanels(models, needPanels))
        return false;
    ExportFileWriter writer(file, byteOrderMark ? ExportFileWriter::ByteOrderMark::With
                                                : ExportFileWriter::ByteOrderMark::Without);
    if (!writer.open())
        return false;
    for (qsizetype i = 0; i < models.size(); ++i)
        write(writer.stream(), *computeExportModel(models.at(i)), i);
    return writer.commit();
}

} // namespace Exporter
