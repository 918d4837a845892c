#pragma once

#include "AbstractExporter.h"

namespace Exporter {

// Report tables as tab-separated plain text, without byte-order mark, quoting or header line.
// Per model: with PanelGroup the panel's name and quantity, then today's date in the system
// locale's short format, the rows, and an empty line.
class TextExporter : public AbstractExporter
{
public:
    explicit TextExporter(Type type);

    bool doExport(const QString& file, const QList<QAbstractItemModel*>& models, KorvoUser* user) override;
};

} // namespace Exporter
