/*
 * Writes one text line per model row by joining fields that are fixed for the panel with the row's
 * own reference and quantity. The plug-in and its study are looked up first, so that a missing one
 * ends the export before writeModels() is called. The callback given to writeModels() finds its
 * panel through the model's index and returns false to report a quantity it cannot write.
 */
#include "KeldBrisolExporter.h"

#include "KorvoPanel.h"
#include "KorvoStudy.h"
#include "KorvoUser.h"
#include "PluginLookup.h"
#include "SumalsRoles.h"
#include "SumalsStudyPlugin.h"

#include <QAbstractItemModel>
#include <QLocale>
#include <QObject>
#include <QTextStream>
#include <QtDebug>

#include <cmath>
#include <limits>
#include <optional>

namespace Exporter {

namespace {

constexpr QChar Separator = u'|';
constexpr int PriceDecimals = 4;

// Grouping white space has to go: simplified() turns each run of it, no-break spaces included,
// into one plain space, which remove() then drops. With French as the default locale 1234.5 gives
// "1234,5000"; a locale that groups with a visible sign keeps that sign, as in "1,234.5000".
QString priceText(double price)
{
    QString text = QLocale().toString(price, 'f', PriceDecimals).simplified();
    text.remove(u' ');
    return text;
}

// The quantity truncated toward zero, as the format's whole numbers carry it; none for a value
// that no int holds (not a number, infinite, or out of range), whose conversion is undefined.
std::optional<int> wholeQuantity(double quantity)
{
    const double whole = std::trunc(quantity);
    // The negated form also refuses NaN, which fails both comparisons. The bounds are tested after
    // truncation, so 2147483647.9 passes as 2147483647, and -0.5 gives 0.
    if (!(whole >= double(std::numeric_limits<int>::min()) && whole <= double(std::numeric_limits<int>::max())))
        return std::nullopt;
    return static_cast<int>(whole);
}

} // namespace

KeldBrisolExporter::KeldBrisolExporter()
    : AbstractExporter(QObject::tr("IDS_EXPORTATION_KELD_BRISOL"), QObject::tr("KELD Brisol(*.csv)"),
                       QStringLiteral("csv"),
                       translatedWithWord("IDS_EXPORTATION_NOM_FICHIER", QStringLiteral("KELD Brisol")),
                       Options(PanelGroup) | PanelChooser)
{
}

bool KeldBrisolExporter::doExport(const QString& file, const QList<QAbstractItemModel*>& models, KorvoUser* user)
{
    SumalsStudyPlugin* plugin = user ? findStudyPlugin(user->study()) : nullptr;
    const KorvoStudy* study = plugin ? plugin->study() : nullptr;
    if (!study) {
        qWarning("KELD Brisol export failed: no current study, or the study has no report plug-in");
        return false;
    }
    QString site = study->brisolReference();
    site.remove(u'-');
    const QString studyName = study->name();
    const QString contract = study->contractNumber();

    return writeModels(file, models, true, true, [&](QTextStream& out, const QAbstractItemModel& model, qsizetype i) {
        // m_panels must run parallel to the models: entry i is the panel whose table is model i.
        const KorvoPanel& panel = *m_panels.at(i);
        // Joined once per panel, since these eight fields are the same on each of its rows.
        const QString panelFields = QStringList{site,
                                                panel.fabricationOrder(),
                                                priceText(panel.netPriceDistributor()),
                                                contract,
                                                studyName,
                                                panel.name().toString(),
                                                QStringLiteral("\"MOD_BSL\""),
                                                QString::number(panel.quantity())}
                                        .join(Separator);
        // Every top-level row is written, group headers and totals included.
        const int rowCount = model.rowCount();
        for (int row = 0; row < rowCount; ++row) {
            const QModelIndex index = model.index(row, 0);
            const QString reference = index.data(SumalsRoles::ReferenceRole).toString();
            // A cell without a quantity reads as 0 and is written as 0; it does not fail the
            // export.
            const double value = index.data(SumalsRoles::QuantityRole).toDouble();
            const std::optional<int> quantity = wholeQuantity(value);
            if (!quantity) {
                qWarning().noquote().nospace()
                    << "KELD Brisol export failed: panel \"" << panel.name().toString() << "\", reference \""
                    << reference << "\": quantity " << QString::number(value, 'g', QLocale::FloatingPointShortest)
                    << " is not a number from " << std::numeric_limits<int>::min() << " to "
                    << std::numeric_limits<int>::max();
                return false;
            }
            out << panelFields << Separator << reference << Separator << *quantity << '\n';
        }
        return true;
    });
}

} // namespace Exporter
