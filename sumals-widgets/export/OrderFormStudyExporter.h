#pragma once

#include "OrderFormExporter.h"

namespace Exporter {

// The Word order form of the whole study, from the template "bon_commande_affaire": region
// "Marque" once per brand of the study's table, then the study's totals and warnings as plain
// fields. Without options: the export window exports at once.
class OrderFormStudyExporter : public OrderFormExporter
{
public:
    OrderFormStudyExporter();

    bool doExport(const QString& file, const QList<QAbstractItemModel*>& models, KorvoUser* user) override;
};

} // namespace Exporter
