/*
 * Fills a Word template with the data of the panels and saves the result as the order form.
 * doExport() checks what the merge relies on, then gives mergeTemplate() a callback that runs the
 * merge over a PanelDataSource. mergeTemplate() handles what does not depend on the data: the
 * temporary copy of the template, the cleanup options, the saving and the errors.
 */
#include "OrderFormExporter.h"

#include "Document.h"
#include "KorvoPanel.h"
#include "MergeError.h"
#include "OrderFormCache.h"
#include "OrderFormValues.h"
#include "PanelDataSource.h"
#include "PluginLookup.h"
#include "SumalsPanelPlugin.h"

#include <QObject>
#include <QtDebug>

#include <exception>

namespace Exporter {

OrderFormExporter::OrderFormExporter()
    : OrderFormExporter(Options(PanelGroup) | PanelChooser)
{
}

OrderFormExporter::OrderFormExporter(Options options)
    : AbstractExporter(QObject::tr("IDS_BON_DE_COMMANDE"), QObject::tr("Word (*.docx)"), QStringLiteral("docx"),
                       QObject::tr("IDS_BON_DE_COMMANDE"), options)
{
}

bool OrderFormExporter::doExport(const QString& file, const QList<QAbstractItemModel*>& models, KorvoUser* user)
{
    SumalsStudyPlugin* studyPlugin = OrderFormValues::studyPluginOf(user);
    if (!studyPlugin) {
        qWarning("Order form export failed: no current study, or the study has no report plug-in");
        return false;
    }
    if (models.isEmpty()) {
        qWarning("Order form export failed: no panel to export");
        return false;
    }
    // Has to come before the loop, which takes panels from m_panels by the position of their
    // model.
    if (!checkModelsAndPanels(models, true))
        return false;
    // All panels are checked before the template is copied, so one without a costing ends the
    // export with no output started. The message counts from 1: index 0 is reported as panel 1.
    for (qsizetype i = 0; i < models.size(); ++i) {
        const SumalsPanelPlugin* plugin = findPanelPlugin(m_panels.at(i));
        if (!plugin || !plugin->costingMaterial()) {
            qWarning().noquote() << "Order form export failed: panel" << i + 1 << "has no report plug-in or no material costing";
            return false;
        }
    }
    // The source is given the addresses of both lists, which stay in place because the merge runs
    // inside this call.
    PanelDataSource source(&models, &m_panels, studyPlugin);
    return mergeTemplate(QStringLiteral("bon_commande"), file, user,
                         WordMerge::CleanupOption::RemoveUnusedRegions | WordMerge::CleanupOption::RemoveEmptyTableRows,
                         [&](WordMerge::MailMerge& merge) { merge.executeWithRegions(source); });
}

bool OrderFormExporter::mergeTemplate(const QString& templateName, const QString& file, KorvoUser* user,
                                      WordMerge::CleanupOptions cleanup,
                                      const std::function<void(WordMerge::MailMerge&)>& fill)
{
    OrderFormCache* cache = OrderFormCache::getCache(user);
    // Removes the copy when the call ends, whichever way it ends.
    const OrderFormCache::FileDeleter copy = cache ? cache->file(templateName) : OrderFormCache::FileDeleter();
    if (copy.path().isEmpty()) {
        qWarning().noquote() << "Order form export failed: no template" << templateName << "or no copy of it";
        return false;
    }
    try {
        // The document lives inside the try block and is therefore destroyed before the
        // FileDeleter removes the file it was opened from.
        WordMerge::Document document(copy.path());
        document.mailMerge().setCleanupOptions(cleanup);
        // The callback runs the merge itself, so the cleanup options have to be set by now.
        fill(document.mailMerge());
        document.save(file);
    } catch (const WordMerge::MergeError& error) {
        // MergeError comes first so that its own message() is logged; other standard exceptions
        // fall to the handler below. Either way the caller gets false.
        qWarning().noquote() << "Order form export failed:" << error.message();
        return false;
    } catch (const std::exception& error) {
        qWarning().noquote() << "Order form export failed:" << error.what();
        return false;
    }
    return true;
}

} // namespace Exporter
