/*
 * Writes the text built by the plug-in of the user's current study; models are not read.
 */
#include "VareskStudyExporter.h"

#include "ExportFileWriter.h"
#include "KorvoUser.h"
#include "PluginLookup.h"
#include "SumalsStudyPlugin.h"

#include <QtDebug>

namespace Exporter {

VareskStudyExporter::VareskStudyExporter()
    : VareskExporter(Options())
{
}

bool VareskStudyExporter::doExport(const QString& file, const QList<QAbstractItemModel*>&, KorvoUser* user)
{
    // A null study also gives null here, so the check below covers a missing user, study or
    // plug-in.
    SumalsStudyPlugin* plugin = user ? findStudyPlugin(user->study()) : nullptr;
    if (!plugin) {
        qWarning("Varesk export failed: no current study, or the study has no report plug-in");
        return false;
    }
    return ExportFileWriter::writeText(file, plugin->vareskExport());
}

} // namespace Exporter
