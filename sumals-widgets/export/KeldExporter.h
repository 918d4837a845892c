#pragma once

#include "AbstractExporter.h"

namespace Exporter {

// The KELD file of the study, as the study's plug-in builds it from the panel-marking choice
// and, when the user asks for custom services, the services per panel of the export window's
// table. An empty text means there is nothing to export: no file is created.
class KeldExporter : public AbstractExporter
{
public:
    KeldExporter();

    bool doExport(const QString& file, const QList<QAbstractItemModel*>& models, KorvoUser* user) override;

    // One list of service values per row of the custom-services table.
    void setCustomServices(const QList<QList<int>>& services) { m_customServices = services; }

private:
    QList<QList<int>> m_customServices;
};

} // namespace Exporter
