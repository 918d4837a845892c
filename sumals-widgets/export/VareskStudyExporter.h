#pragma once

#include "VareskExporter.h"

namespace Exporter {

// The Varesk file of the whole study, as the study's plug-in builds it. Without options: the
// export window exports at once.
class VareskStudyExporter : public VareskExporter
{
public:
    VareskStudyExporter();

    bool doExport(const QString& file, const QList<QAbstractItemModel*>& models, KorvoUser* user) override;
};

} // namespace Exporter
