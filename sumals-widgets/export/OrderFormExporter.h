#pragma once

#include "AbstractExporter.h"

#include "MailMerge.h"

#include <functional>

namespace Exporter {

// The Word order form of the chosen panels, made by mail merge from the template
// "bon_commande": region "Tableau" once per panel, with its brands ("Marque") and their
// material rows ("Materiel").
//
// A failure of the merge (a template that cannot be read, a file that cannot be written) is
// logged and makes doExport() return false; the temporary copy of the template is removed in
// every case.
class OrderFormExporter : public AbstractExporter
{
public:
    OrderFormExporter();

    bool doExport(const QString& file, const QList<QAbstractItemModel*>& models, KorvoUser* user) override;

protected:
    explicit OrderFormExporter(Options options);

    // Loads a copy of the template, lets `fill` merge it and saves it as `file`. False, after a
    // warning, when there is no such template or the merge or the save fails.
    static bool mergeTemplate(const QString& templateName, const QString& file, KorvoUser* user,
                              WordMerge::CleanupOptions cleanup, const std::function<void(WordMerge::MailMerge&)>& fill);
};

} // namespace Exporter
