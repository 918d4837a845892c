/*
 * Supplies the layout of one table as a callback, while writeModels() handles the file and calls
 * it for the models. The options chosen for the export type decide whether a panel block precedes
 * each table.
 */
#include "TextExporter.h"


#include <QAbstractItemModel>
#include <QDate>
#include <QLocale>
#include <QObject>
#include <QTextStream>

namespace Exporter {

TextExporter::TextExporter(Type type)
    : AbstractExporter(translatedWithWord("IDS_EXPORTATION_EN", QStringLiteral("TXT")),
                       QObject::tr("Plain Text (*.txt)"), QStringLiteral("txt"),
                       translatedWithWord("IDS_EXPORTATION_NOM_FICHIER", QStringLiteral("Tableur")),
                       tableOptions(type))
{
}

bool TextExporter::doExport(const QString& file, const QList<QAbstractItemModel*>& models, KorvoUser*)
{
    const bool panelBlocks = m_options.testFlag(PanelGroup);
    const bool detailed = userOption(SumalSettings::Detailed);
    // The date is taken once, so all tables of a file carry the same one even if the export runs
    // past midnight.
    const QString today = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    return writeModels(file, models, panelBlocks, false,
                       [&](QTextStream& out, const QAbstractItemModel& model, qsizetype i) {
                           // Panel and model share the index i, so m_panels needs a non-null entry
                           // for each exported model.
                           if (panelBlocks)
                               writePanelBlock(out, *m_panels.at(i));
                           out << today << '\n';
                           exportRows(out, &model, m_columns, u'\t', detailed, {});
                           out << '\n';
                           return true;
                       });
}

} // namespace Exporter
