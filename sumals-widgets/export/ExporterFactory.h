#pragma once

#include "AbstractExporter.h"

#include <memory>

namespace Exporter {

// The exporter of a format for a scope, as the export window offers it; null for a value that
// is no format.
std::unique_ptr<AbstractExporter> createExporter(Format format, Type type);

} // namespace Exporter
