#pragma once

#include "AbstractExporter.h"

namespace Exporter {

// The Varesk file of the chosen panels. The module core builds the whole content; it is asked
// of the plug-in of the first chosen panel and written as it is, without byte-order mark.
class VareskExporter : public AbstractExporter
{
public:
    VareskExporter();

    bool doExport(const QString& file, const QList<QAbstractItemModel*>& models, KorvoUser* user) override;

protected:
    explicit VareskExporter(Options options);
};

} // namespace Exporter
