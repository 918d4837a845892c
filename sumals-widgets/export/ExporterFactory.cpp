/*
 * Turns a format and a scope into a newly made exporter through a table of maker functions indexed
 * by the format's number. Three templates give the makers one signature: one passes the scope to
 * the exporter's constructor, one ignores it, and one picks between two classes by it. The order
 * of the table must match the numbering of Format, because only its position ties an entry to its
 * format.
 */
#include "ExporterFactory.h"

#include "CsvExporter.h"
#include "ExcelExporter.h"
#include "KeldBrisolExporter.h"
#include "KeldExporter.h"
#include "OrderFormExporter.h"
#include "OrderFormStudyExporter.h"
#include "Q2MExporter.h"
#include "TextExporter.h"
#include "VareskExporter.h"
#include "VareskStudyExporter.h"

#include <array>

namespace Exporter {

namespace {

using Maker = std::unique_ptr<AbstractExporter> (*)(Type type);

template <typename T>
std::unique_ptr<AbstractExporter> withScope(Type type)
{
    return std::make_unique<T>(type);
}

template <typename T>
std::unique_ptr<AbstractExporter> anyScope(Type)
{
    return std::make_unique<T>();
}

// Formats with a panel and a study variant take the panel one for Panels only.
template <typename PanelVariant, typename StudyVariant>
std::unique_ptr<AbstractExporter> byScope(Type type)
{
    if (type == Panels)
        return std::make_unique<PanelVariant>();
    return std::make_unique<StudyVariant>();
}

// Indexed by Format.
constexpr std::array<Maker, 8> makers = {
    withScope<ExcelExporter>,                          // Excel
    withScope<CsvExporter>,                            // Csv
    withScope<TextExporter>,                           // Text
    byScope<VareskExporter, VareskStudyExporter>,       // Varesk
    anyScope<KeldExporter>,                            // Keld
    byScope<OrderFormExporter, OrderFormStudyExporter>, // OrderForm
    anyScope<KeldBrisolExporter>,                      // KeldBrisol
    anyScope<Q2MExporter>,                             // Q2M
};

} // namespace

std::unique_ptr<AbstractExporter> createExporter(Format format, Type type)
{
    const auto index = static_cast<std::size_t>(format);
    // The table holds 8 makers, so 7 reaches the last one and 8 gives null.
    if (int(format) < 0 || index >= makers.size())
        return nullptr;
    return makers[index](type);
}

} // namespace Exporter
