/*
 * Writes report models as semicolon-separated text. doExport() gives writeModels() a callback that
 * writes the block of one model: headers pass through quoteCell(), and exportRows() receives the
 * same separator and trigger characters for the rows. quoteCell() and appendQuoted() both decide
 * with needsQuotes(), so a cell gets the same text from either.
 */
#include "CsvExporter.h"


#include <QAbstractItemModel>
#include <QObject>
#include <QTextStream>

namespace Exporter {

namespace {

constexpr QChar Separator = u';';
// What makes a cell quoted: the separator, a blank or a line break anywhere, or a quote at its
// start, which readers take as an opening quote.
constexpr QLatin1StringView QuoteTriggers("; \n\r");

bool needsQuotes(QStringView cell)
{
    if (cell.startsWith(u'"'))
        return true;
    for (QChar c : cell) {
        // The triggers are all ASCII, so other characters are ruled out first; a no-break space,
        // for example, does not cause quoting.
        if (c.unicode() < 0x80 && QuoteTriggers.contains(c))
            return true;
    }
    return false;
}

} // namespace

CsvExporter::CsvExporter(Type type)
    : AbstractExporter(translatedWithWord("IDS_EXPORTATION_EN", QStringLiteral("CSV")),
                       QObject::tr("Comma Sepparated Values (*.csv)"), QStringLiteral("csv"),
                       translatedWithWord("IDS_EXPORTATION_NOM_FICHIER", QStringLiteral("CSV")),
                       tableOptions(type))
{
}

QString CsvExporter::quoteCell(const QString& cell)
{
    if (!needsQuotes(cell))
        return cell;
    QString quoted;
    appendQuoted(quoted, cell);
    return quoted;
}

// Appends to the line in place. An empty cell adds nothing, 5" stays as it is because its quote is
// not at the start, and 5" x becomes "5"" x" because of the blank.
void CsvExporter::appendQuoted(QString& line, QStringView cell)
{
    if (!needsQuotes(cell)) {
        line += cell;
        return;
    }
    line += u'"';
    if (cell.contains(u'"')) {
        for (QChar c : cell) {
            if (c == u'"')
                line += u'"';
            line += c;
        }
    } else {
        line += cell;
    }
    line += u'"';
}

bool CsvExporter::doExport(const QString& file, const QList<QAbstractItemModel*>& models, KorvoUser*)
{
    const bool panelBlocks = m_options.testFlag(PanelGroup);
    const bool detailed = userOption(SumalSettings::Detailed);
    return writeModels(file, models, panelBlocks, true,
                       [&](QTextStream& out, const QAbstractItemModel& model, qsizetype i) {
                           // The index i pairs each model with its panel, so m_panels must follow
                           // the order of the models.
                           if (panelBlocks)
                               writePanelBlock(out, *m_panels.at(i));
                           QStringList headers;
                           for (int column : m_columns)
                               headers.append(quoteCell(model.headerData(column, Qt::Horizontal).toString()));
                           out << headers.join(Separator) << '\n';
                           exportRows(out, &model, m_columns, Separator, detailed, {QuoteTriggers, '"'});
                           out << '\n';
                           return true;
                       });
}

} // namespace Exporter
