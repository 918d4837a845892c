/*
 * Delegates the content to the plug-in of the first panel, passing it the whole panel list, and
 * only writes the resulting text.
 */
#include "VareskExporter.h"

#include "ExportFileWriter.h"
#include "KorvoPanel.h"
#include "PluginLookup.h"
#include "SumalsPanelPlugin.h"

#include <QObject>
#include <QtDebug>

namespace Exporter {

VareskExporter::VareskExporter()
    : VareskExporter(Options(PanelGroup) | PanelChooser)
{
}

VareskExporter::VareskExporter(Options options)
    : AbstractExporter(translatedWithWord("IDS_EXPORTATION_VERS", QStringLiteral("Varesk")),
                       QObject::tr("Varesk (*.txt)"), QStringLiteral("txt"),
                       translatedWithWord("IDS_EXPORTATION_NOM_FICHIER", QStringLiteral("Varesk")), options)
{
}

bool VareskExporter::doExport(const QString& file, const QList<QAbstractItemModel*>&, KorvoUser*)
{
    // findPanelPlugin() returns null for a null panel, so one check covers an empty list, a null
    // first panel and a panel without plug-in.
    SumalsPanelPlugin* plugin = m_panels.isEmpty() ? nullptr : findPanelPlugin(m_panels.first());
    if (!plugin) {
        qWarning("Varesk export failed: no panel, or the first panel has no report plug-in");
        return false;
    }
    return ExportFileWriter::writeText(file, plugin->vareskExport(m_panels));
}

} // namespace Exporter
