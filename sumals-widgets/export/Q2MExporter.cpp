/*
 * Writes the bill from m_panels and the plug-ins found for them; the models and the user passed to
 * doExport() are not read. After the header line, each panel that has a costing gives one block,
 * in which the SPA line names the group and the rows and costs below refer to it as their parent.
 * writeLine() keeps the column count the same for all lines below the header.
 */
#include "Q2MExporter.h"

#include "CostingNaxo.h"
#include "ExportFileWriter.h"
#include "KorvoPanel.h"
#include "PluginLookup.h"
#include "ReferenceRow.h"
#include "SumalsPanelPlugin.h"

#include <QLocale>
#include <QObject>
#include <QtDebug>

namespace Exporter {

namespace {

constexpr QChar Separator = u';';
constexpr double MinutesPerHour = 60.0;

// One line of the seven columns; product code and description are escaped.
void writeLine(QTextStream& out, const QString& productCode, const QString& parentSpa = QString(),
               const QString& spaName = QString(), const QString& quantity = QString(),
               const QString& description = QString())
{
    // The two separators at the end stand for the empty Builder and Comment columns. The middle
    // columns go out unescaped, so callers must not pass text there that holds a separator, a
    // quote or a line break.
    out << Q2MExporter::csvEscape(productCode) << Separator << parentSpa << Separator << spaName << Separator
        << quantity << Separator << Q2MExporter::csvEscape(description) << Separator << Separator << '\n';
}

} // namespace

Q2MExporter::Q2MExporter()
    : AbstractExporter(QObject::tr("IDS_EXPORTATION_Q2M"), QObject::tr("Q2M (*.csv)"), QStringLiteral("csv"),
                       translatedWithWord("IDS_EXPORTATION_NOM_FICHIER", QStringLiteral("Q2M")),
                       Options(PanelGroup) | PanelChooser)
{
}

QString Q2MExporter::csvEscape(const QString& field)
{
    const bool needsQuotes = field.contains(Separator) || field.contains(u'"') || field.contains(u'\n')
                             || field.contains(u'\r');
    if (!needsQuotes)
        return field;
    QString quoted = field;
    // Inner quotes are doubled before the outer ones are added, or the enclosing pair would be
    // doubled too: Door "glass" becomes "Door ""glass""".
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

bool Q2MExporter::doExport(const QString& file, const QList<QAbstractItemModel*>&, KorvoUser*)
{
    ExportFileWriter writer(file, ExportFileWriter::ByteOrderMark::With);
    if (!writer.open())
        return false;
    QTextStream& out = writer.stream();
    QLocale numbers = QLocale::system();
    // Group separators would put extra characters into quantities and costs of 1000 and more.
    numbers.setNumberOptions(QLocale::OmitGroupSeparator);
    const auto number = [&numbers](double value) {
        return numbers.toString(value, 'f', QLocale::FloatingPointShortest);
    };

    out << "Product Code;Parent SPA;SPA Name;Quantity;Description;Builder;Comment\n";
    for (qsizetype i = 0; i < m_panels.size(); ++i) {
        // A panel without costing is left out, as the format allows; so is a panel without its
        // plug-in, which has no costing either. The others keep their position numbers.
        const SumalsPanelPlugin* plugin = m_panels.at(i) ? findPanelPlugin(m_panels.at(i)) : nullptr;
        if (!plugin) {
            qWarning().noquote() << "Q2M export: panel" << i + 1 << "is missing or has no report plug-in; it is left out";
            continue;
        }
        const CostingNaxo* costing = plugin->costingNaxo();
        if (!costing)
            continue;
        const KorvoPanel& panel = *m_panels.at(i);
        // The number comes from the place in m_panels, not from a count of written blocks: if
        // panel 1 has no costing, panel 2 is still QDR2.
        const qsizetype position = i + 1;
        const QString group = QStringLiteral("QDR%1").arg(position);
        const QString quantity = QString::number(panel.quantity());
        if (i > 0)
            out << '\n';
        // For the second panel, named "Lighting board" with quantity 2, the three lines are "QDR
        // Group 2;;;;;;", "2;;;;;;" and "SPA;;QDR2;2;Lighting board;;".
        writeLine(out, QStringLiteral("QDR Group %1").arg(position));
        writeLine(out, quantity);
        writeLine(out, QStringLiteral("SPA"), QString(), group, quantity, panel.name().toString());
        const auto rows = plugin->panelReferenceRows();
        for (const ReferenceRow* row : rows) {
            // Only top-level rows are billed: a row with a parent is left out, as are rows marked
            // as Keld Brisol or deleted.
            if (!row || row->referenceRowParent() || row->isKeldBrisol() || row->isDeleted())
                continue;
            // The reference stands in for a missing product id, so the first column is empty only
            // when the row has neither.
            const QString code = row->productId().isEmpty() ? row->reference() : row->productId();
            writeLine(out, code, group, QString(), number(row->quantity()));
        }
        writeLine(out, QStringLiteral("COST-ADDITIONAL"), group, QString(), number(costing->extraPurchaseCost()),
                  QStringLiteral("Costo Acq extra"));
        writeLine(out, QStringLiteral("COST-DELIVERY"), group, QString(), number(costing->transportCost()),
                  QStringLiteral("Costo di trasporto"));
        writeLine(out, QStringLiteral("COST-CONSUMABLE"), group, QString(), number(costing->consumablesCost()),
                  QStringLiteral("Costo mat. di consumo"));
        // The costing holds hours and the line takes minutes: 1.5 hours are written as 90.
        writeLine(out, QStringLiteral("LABOUR-EXTRA"), group, QString(),
                  number(costing->extraWorkForceHour() * MinutesPerHour), QStringLiteral("MDO extra"));
    }
    return writer.commit();
}

} // namespace Exporter
