#include "AbstractExporter.h"

#include "ExportFileWriter.h"
#include "KorvoPanel.h"
#include "LocaleNumberFormatter.h"
#include "SumalsRemoveSpacerProxyModel.h"
#include "SumalsRoles.h"

#include <QAbstractProxyModel>
#include <QSortFilterProxyModel>
#include <QIODevice>
#include <QLocale>
#include <QObject>
#include <QTextStream>
#include <QtDebug>

#include <QStringEncoder>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace Exporter {

namespace {

constexpr int DefaultDecimals = 2;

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

// The bytes of the rows being written, handed to the stream's device in large blocks. The
// capacity grows only for a cell larger than a block.
class RowBytes
{
public:
    static constexpr qsizetype BlockSize = 64 * 1024;

    explicit RowBytes(QTextStream& out)
        : m_out(out)
        , m_bytes(std::size_t(BlockSize))
    {
        // Bytes go straight to the device only where the stream would write UTF-8 to it.
        m_device = out.device() && out.encoding() == QStringConverter::Utf8 ? out.device() : nullptr;
        // Until the stream has had text of its own, it may still owe its byte-order mark.
        m_throughStream = !m_device || out.generateByteOrderMark();
    }

    // Where the next `count` bytes go; they count once added with setEnd().
    char* room(qsizetype count)
    {
        if (m_size + count > qsizetype(m_bytes.size())) {
            flush();
            if (count > qsizetype(m_bytes.size()))
                m_bytes.resize(std::size_t(count));
        }
        return m_bytes.data() + m_size;
    }
    void setEnd(const char* end) { m_size = end - m_bytes.data(); }
    bool isFull() const { return m_size >= BlockSize / 2; }

    void flush()
    {
        if (m_size == 0)
            return;
        if (m_throughStream) {
            m_out << QString::fromUtf8(m_bytes.data(), m_size);
            m_throughStream = !m_device;
        } else if (m_out.status() == QTextStream::Ok) {
            // What the stream holds goes first.
            m_out.flush();
            if (m_out.status() == QTextStream::Ok && m_device->write(m_bytes.data(), m_size) != m_size)
                m_out.setStatus(QTextStream::WriteFailed);
        }
        m_size = 0;
    }

private:
    QTextStream& m_out;
    QIODevice* m_device = nullptr;
    bool m_throughStream = true;
    std::vector<char> m_bytes;
    qsizetype m_size = 0;
};

// Writes the rows of one model as UTF-8. The decimals of the exported columns, the locale and
// the quoting are looked up once per model rather than once per cell.
class RowWriter
{
public:
    RowWriter(QTextStream& out, const QAbstractItemModel* model, const QList<int>& columns,
              QChar separator, QLatin1StringView quoteTriggers, char quote)
        : m_bytes(out)
        , m_columns(columns)
        , m_separator(QString(separator).toUtf8())
        , m_quote(quote)
        , m_numbers(numberLocale())
        , m_encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless)
    {
        m_decimals.reserve(columns.size());
        for (int column : columns)
            m_decimals.append(columnDecimals(model, column));
        m_classes.fill(0);
        for (char trigger : quoteTriggers)
            m_classes[uchar(trigger)] |= CallsForQuotes;
        if (!quoteTriggers.isEmpty()) {
            m_classes[uchar(m_quote)] |= IsQuote;
            m_quoting = true;
        }
        // Digits never call for quotes: a number's bytes are classed by its symbols.
        m_fixedClasses = classesOf(m_numbers.symbolBytes());
        m_integerClasses = classesOf("-");
    }
    ~RowWriter() { m_bytes.flush(); }

    // The row whose cells are written for `index`. The spacer-removing proxy only leaves rows
    // out: its cells are read from the source row.
    static QModelIndex cellRow(const QModelIndex& index)
    {
        if (const auto* spacers = qobject_cast<const SumalsRemoveSpacerProxyModel*>(index.model())) {
            if (const QModelIndex source = spacers->mapToSource(index); source.isValid())
                return source;
        }
        return index;
    }

    // Writes `index`, whose cells are those of `row` (its cellRow()), and, with `detailed`, its
    // children depth first; a top-level row with children is then represented by its children
    // alone.
    void writeRowRecursive(const QModelIndex& index, const QModelIndex& row, bool detailed)
    {
        if (!detailed) {
            writeRow(row);
            return;
        }
        const QAbstractItemModel* model = index.model();
        const int childCount = model->rowCount(index);
        if (index.parent().isValid() || childCount == 0)
            writeRow(row);
        for (int child = 0; child < childCount; ++child) {
            const QModelIndex childIndex = model->index(child, 0, index);
            writeRowRecursive(childIndex, cellRow(childIndex), true);
        }
    }

private:
    enum CharClass : quint8 { CallsForQuotes = 0x1, IsQuote = 0x2 };

    void writeRow(const QModelIndex& row)
    {
        const QAbstractItemModel* model = row.model();
        if (model != m_readModel) {
            // A sort or filter proxy finds a cell beside another without looking up the
            // mapping of their parent; other models make it from the parent, found once a row.
            m_readModel = model;
            m_bySibling = qobject_cast<const QSortFilterProxyModel*>(model) != nullptr;
        }
        const QModelIndex parent = m_bySibling ? QModelIndex() : row.parent();
        for (qsizetype i = 0; i < m_columns.size(); ++i) {
            if (i > 0)
                appendSeparator();
            const int column = m_columns.at(i);
            QModelIndex cell = row;
            if (column != row.column())
                cell = m_bySibling ? row.sibling(row.row(), column) : model->index(row.row(), column, parent);
            const QVariant value = cell.data(Qt::DisplayRole);
            // The same texts as cellText(), without a QString per number.
            switch (value.typeId()) {
            case QMetaType::QString:
                appendText(*static_cast<const QString*>(value.constData()));
                break;
            case QMetaType::Double:
                appendFixed(*static_cast<const double*>(value.constData()), m_decimals.at(i));
                break;
            case QMetaType::Float:
                appendFixed(double(*static_cast<const float*>(value.constData())), m_decimals.at(i));
                break;
            case QMetaType::Int:
                appendInteger(*static_cast<const int*>(value.constData()));
                break;
            case QMetaType::LongLong:
                appendInteger(*static_cast<const qlonglong*>(value.constData()));
                break;
            default:
                appendText(value.toString());
                break;
            }
        }
        char* p = m_bytes.room(1);
        *p = '\n';
        m_bytes.setEnd(p + 1);
        if (m_bytes.isFull())
            m_bytes.flush();
    }

    void appendSeparator()
    {
        char* p = m_bytes.room(m_separator.size());
        if (m_separator.size() == 1) {
            *p++ = m_separator.front();
        } else {
            for (char c : m_separator)
                *p++ = c;
        }
        m_bytes.setEnd(p);
    }

    // Room for a cell of at most `length` bytes, quotes included.
    char* cellRoom(qsizetype length) { return m_bytes.room(m_quoting ? 2 * length + 2 : length); }

    void appendText(QStringView text)
    {
        // ASCII, the usual text, byte for byte; from the first other character on, the
        // stream's own encoder (a lone surrogate becomes the replacement character there too).
        char* const begin = cellRoom(text.size() * 3);
        char* p = begin;
        quint8 found = 0;
        const char16_t* c = text.utf16();
        const char16_t* const end = c + text.size();
        for (; c != end && *c < 0x80; ++c) {
            found |= m_classes[*c];
            *p++ = char(*c);
        }
        if (c != end) {
            char* const rest = p;
            p = m_encoder.appendToBuffer(p, QStringView(c, end));
            found |= classesOf(QByteArrayView(rest, p));
        }
        endCell(begin, p, found);
    }

    void appendFixed(double value, int decimals)
    {
        char* const begin = cellRoom(LocaleNumberFormatter::MaxWrittenBytes);
        if (char* end = m_numbers.writeFixed(begin, value, decimals)) {
            endCell(begin, end, m_fixedClasses);
            return;
        }
        m_cell.resize(0);
        m_numbers.appendFixed(m_cell, value, decimals);
        appendText(m_cell);
    }

    void appendInteger(qlonglong value)
    {
        char* const begin = cellRoom(LocaleNumberFormatter::MaxWrittenBytes);
        endCell(begin, LocaleNumberFormatter::writeInteger(begin, value), m_integerClasses);
    }

    quint8 classesOf(QByteArrayView bytes) const
    {
        quint8 found = 0;
        for (char c : bytes)
            found |= m_classes[uchar(c)];
        return found;
    }

    // Ends the cell written from `begin` to `end`, in room that cellRoom() gave, whose bytes
    // are of the classes `found`: encloses it in quotes, doubling its own, when it holds a
    // character that calls for them or begins with a quote. UTF-8 bytes of other characters are
    // never ASCII.
    void endCell(char* begin, char* end, quint8 found)
    {
        if ((found & CallsForQuotes) || (m_quoting && begin != end && *begin == m_quote)) {
            const auto quotes = (found & IsQuote) ? std::count(begin, end, m_quote) : 0;
            // From the back, so that the cell is widened in place.
            const char* from = end;
            end += 2 + quotes;
            char* to = end;
            *--to = m_quote;
            while (from != begin) {
                *--to = *--from;
                if (*from == m_quote)
                    *--to = m_quote;
            }
            *--to = m_quote;
        }
        m_bytes.setEnd(end);
    }

    RowBytes m_bytes;
    const QList<int>& m_columns;
    QList<int> m_decimals;
    QByteArray m_separator;
    char m_quote;
    bool m_quoting = false;
    std::array<quint8, 256> m_classes;
    quint8 m_fixedClasses = 0;
    quint8 m_integerClasses = 0;
    const QAbstractItemModel* m_readModel = nullptr;
    bool m_bySibling = false;
    LocaleNumberFormatter m_numbers;
    QStringEncoder m_encoder;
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
                                  QChar separator, bool detailed, CellQuoting quoting)
{
    RowWriter writer(out, model, columns, separator, quoting.triggers, quoting.quote);
    const int rowCount = model->rowCount();
    for (int row = 0; row < rowCount; ++row) {
        const QModelIndex index = model->index(row, 0);
        const QModelIndex cells = RowWriter::cellRow(index);
        if (cells.data(SumalsRoles::RowTypeRole).toInt() == GroupRow::Total)
            continue;
        writer.writeRowRecursive(index, cells, detailed);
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
    out << panel.name().toString() << '\n' << panel.quantity() << "\n\n";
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
    for (qsizetype i = 0; i < models.size(); ++i) {
        // The file is left as it was: the writer is not committed.
        if (!write(writer.stream(), *computeExportModel(models.at(i)), i))
            return false;
    }
    return writer.commit();
}

} // namespace Exporter
