/*
 * Gets the whole text from the study's plug-in and writes it to the file; the models passed in are
 * not used. Custom services have to be set before doExport() runs, as it takes them from
 * m_customServices at that moment.
 */
#include "KeldExporter.h"

#include "ExportFileWriter.h"
#include "KorvoUser.h"
#include "PluginLookup.h"
#include "SumalsStudyPlugin.h"

#include <QObject>
#include <QtDebug>

namespace Exporter {

KeldExporter::KeldExporter()
    : AbstractExporter(translatedWithWord("IDS_EXPORTATION_VERS", QStringLiteral("KELD")),
                       QObject::tr("KELD (*.txt)"), QStringLiteral("txt"),
                       translatedWithWord("IDS_EXPORTATION_NOM_FICHIER", QStringLiteral("KELD")),
                       Options(PanelMarkingOption) | CustomServiceOption)
{
}

bool KeldExporter::doExport(const QString& file, const QList<QAbstractItemModel*>&, KorvoUser* user)
{
    SumalsStudyPlugin* plugin = user ? findStudyPlugin(user->study()) : nullptr;
    if (!plugin) {
        qWarning("KELD export failed: no current study, or the study has no report plug-in");
        return false;
    }
    // With the option off the plug-in gets an empty list, even when services were set earlier.
    const QList<QList<int>> services =
        userOption(SumalSettings::CustomService) ? m_customServices : QList<QList<int>>();
    const QString text = plugin->keldExport(userOption(SumalSettings::PanelMarking), services);
    if (text.isEmpty()) {
        qWarning("KELD export: the study has nothing to export");
        return false;
    }
    return ExportFileWriter::writeText(file, text);
}

} // namespace Exporter
