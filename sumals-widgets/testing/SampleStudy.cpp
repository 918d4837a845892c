/*
 * Builds a ready-made study from three fixed device tables. The constructor creates the user
 * first, gives it segmentations and two views, then adds the study, its three panels and their
 * plugins. The device tables pass through deviceGroup() and makeReportModel() into the report
 * models of each plugin, where the accessors find them again. One table id ties views and models
 * together, and rows are filled in the column order of materialColumns().
 */
#include "SampleStudy.h"

#include "DataProxyModel.h"
#include "KorvoPanel.h"
#include "KorvoPanelHorsEnveloppe.h"
#include "KorvoStudy.h"
#include "KorvoUser.h"
#include "SumalsPanelPlugin.h"
#include "SumalsRoles.h"
#include "SumalsStudyPlugin.h"
#include "SumalsUserPlugin.h"
#include "UserReferenceManager.h"
#include "ViewSettingsSumal.h"

#include <QStandardItemModel>

#include <cmath>

namespace SumalsTest {

namespace {

const QString materialTableId = QStringLiteral("chiffrage_materiel");

// The texts are only pointed to, so they must outlive the entry, as string literals do. quantity
// counts the devices in one panel; deviceRow() multiplies it by the number of panels.
struct Device
{
    const char *reference;
    const char *designation;
    const char *brand;
    int quantity;
    double unitPrice;
};

// Amounts are whole cents, as the price list gives them.
double cents(double amount)
{
    return std::round(amount * 100.0) / 100.0;
}

ReportRow deviceRow(const Device &d, int panelQuantity)
{
    const int quantity = d.quantity * panelQuantity;
    // The values follow materialColumns() position by position and end at totalPrice, so the
    // transport cell stays empty. For 4 breakers at 18.5 in 2 equal panels, quantity and
    // quantityOrder are 8 and totalPrice is 148.
    ReportRow row = item({QString::fromLatin1(d.reference), QString::fromLatin1(d.designation),
                          QString::fromLatin1(d.brand), quantity, quantity, d.unitPrice, cents(quantity * d.unitPrice)});
    row.roles.insert(SumalsRoles::ReferenceRole, QString::fromLatin1(d.reference));
    row.roles.insert(SumalsRoles::BrandRole, QString::fromLatin1(d.brand));
    row.roles.insert(SumalsRoles::QuantityRole, double(quantity));
    row.roles.insert(SumalsRoles::QuantityOrderRole, double(quantity));
    return row;
}

ReportGroup deviceGroup(const QString &name, const QList<Device> &devices, int panelQuantity, int kind = 0)
{
    ReportGroup group;
    group.name = name;
    group.groupingKind = kind;
    double total = 0.0;
    for (const Device &d : devices) {
        group.items.append(deviceRow(d, panelQuantity));
        // Rounding each line before adding keeps the total equal to the sum of the line prices
        // shown: protection for one panel gives 74 + 107.4 + 192 = 373.4.
        total += cents(d.quantity * panelQuantity * d.unitPrice);
    }
    group.headerValues = {name};
    // The empty values skip columns 1 to 5, so that the sum lands in column 6, totalPrice.
    group.totalValues = {QStringLiteral("Total"), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), cents(total)};
    return group;
}

const QList<Device> protection = {
    {"A9F74216", "Circuit breaker 2P 16A", "Merval", 4, 18.5},
    {"A9F74210", "Circuit breaker 2P 10A", "Merval", 6, 17.9},
    {"A9R11240", "Residual current switch 40A", "Merval", 2, 96.0},
};
const QList<Device> distribution = {
    {"LX1234", "Comb busbar 13 modules", "Tarlon", 2, 12.4},
    {"LX0090", "Terminal block 4 mm2", "Tarlon", 24, 0.85},
};
const QList<Device> complementary = {
    {"900100", "Assembled sub-panel", "Merval", 1, 240.0},
    {"CAB010", "Cable tie, pack of 100", "Tarlon", 1, 4.2},
};

} // namespace

SampleStudy::SampleStudy(const QString &settingsFolder)
    : m_user(std::make_unique<KorvoUser>(settingsFolder))
{
    UserReferenceManager *prices = m_user->referenceManager();
    prices->addProductSegmentation(QStringLiteral("SEG_ENCLOSURE"), 1);
    prices->addProductSegmentation(QStringLiteral("SEG_PROTECTION"), 2);
    prices->addProductSegmentation(QStringLiteral("SEG_WIRING"), 3);

    m_userPlugin = new SumalsUserPlugin;
    m_user->addPlugin(m_userPlugin);
    QList<ViewSettingsColumn> viewColumns;
    const QList<ReportColumn> columns = materialColumns();
    for (int c = 0; c < columns.size(); ++c)
        viewColumns.append(ViewSettingsColumn(columns.at(c).id, columns.at(c).title, c));
    ViewSettingsSumal view(QStringLiteral("Material"), materialTableId, SumalsRoles::GroupSortTableOption);
    view.setColumns(viewColumns);
    view.setDefaultSortColumn(QStringLiteral("reference"));
    m_materialView = m_userPlugin->addView(view);
    view.setName(QStringLiteral("StudyMaterial"));
    view.setCanKeepPanelOrder(true);
    m_studyMaterialView = m_userPlugin->addViewAffaire(view);

    m_study = new KorvoStudy(m_user.get());
    m_study->setName(QStringLiteral("Sample study"));
    m_study->setContractNumber(QStringLiteral("C-2024-017"));
    m_study->setBrisolReference(QStringLiteral("BR-4410"));
    m_user->setStudy(m_study);

    auto *main = new KorvoPanel;
    main->setName(QStringLiteral("Main board"));
    auto *lighting = new KorvoPanel;
    lighting->setName(QStringLiteral("Lighting board"));
    // Must agree with the quantity that materialGroups() uses for panel 1.
    lighting->setQuantity(2);
    auto *loose = new KorvoPanelHorsEnveloppe;
    loose->setName(QStringLiteral("Loose devices"));
    int index = 0;
    // The order of this list gives index its meaning: materialGroups() takes 0, 1 and 2 for these
    // panels. The cast gives the list a single element type, which the loop needs.
    for (KorvoPanel *panel : {main, lighting, static_cast<KorvoPanel *>(loose)}) {
        m_study->addPanel(panel);
        auto *plugin = new SumalsPanelPlugin;
        panel->addPlugin(plugin);
        plugin->reportModels().addProxyModel(materialTableId, makeReportModel(materialGroups(index++), columns).release());
    }

    m_studyPlugin = new SumalsStudyPlugin;
    m_study->addPlugin(m_studyPlugin);
    // The factor 3 adds up one main board and two lighting boards. SEG_WIRING stands before
    // SEG_PROTECTION although its registered order is 3 against 2, so source order and
    // segmentation order differ.
    const QList<ReportGroup> bySegment = {
        deviceGroup(QStringLiteral("SEG_WIRING"), distribution, 3, SumalsRoles::ProductSegmentationGrouping),
        deviceGroup(QStringLiteral("SEG_PROTECTION"), protection, 3, SumalsRoles::ProductSegmentationGrouping),
    };
    m_studyPlugin->reportModels().addProxyModel(materialTableId, makeReportModel(bySegment, columns).release());
}

// Defined here, where KorvoUser is complete: the unique_ptr can't delete a type that the header
// only forward-declares.
SampleStudy::~SampleStudy() = default;

QList<KorvoPanel *> SampleStudy::panels() const
{
    return m_study->panels();
}

SumalsPanelPlugin *SampleStudy::panelPlugin(int panel) const
{
    // panel must be the index of an existing panel. Null means that it has no such plugin;
    // materialModel() relies on the constructor having added one to each panel.
    for (QObject *plugin : panels().at(panel)->plugins()) {
        if (auto *p = qobject_cast<SumalsPanelPlugin *>(plugin))
            return p;
    }
    return nullptr;
}

DataProxyModel *SampleStudy::materialModel(int panel) const
{
    return panelPlugin(panel)->proxyModels().value(0);
}

DataProxyModel *SampleStudy::studyMaterialModel() const
{
    return m_studyPlugin->proxyModels().value(0);
}

QList<ReportColumn> SampleStudy::materialColumns()
{
    // Rows are filled by position, so a column added before totalPrice also needs a place in
    // deviceRow() and in the totals of deviceGroup().
    return {
        {QStringLiteral("reference"), QStringLiteral("IDS_REFERENCE")},
        {QStringLiteral("designation"), QStringLiteral("IDS_DESIGNATION")},
        {QStringLiteral("brand"), QStringLiteral("IDS_MARQUE")},
        {QStringLiteral("quantity"), QStringLiteral("IDS_QUANTITE"), 0, false, 9999.0},
        {QStringLiteral("quantityOrder"), QStringLiteral("IDS_QUANTITE_COMMANDE"), 0},
        {QStringLiteral("unitPrice"), QStringLiteral("IDS_PRIX_UNITAIRE"), 2},
        {QStringLiteral("totalPrice"), QStringLiteral("IDS_PRIX_TOTAL"), 2},
        {QString::fromLatin1(SumalsRoles::TransportColumnId), QStringLiteral("IDS_TRANSPORT"), 2},
    };
}

// A number other than 1 and 2 gives the groups of the main board.
QList<ReportGroup> SampleStudy::materialGroups(int panel)
{
    const int quantity = panel == 1 ? 2 : 1;
    if (panel == 2)
        return {deviceGroup(QString::fromLatin1(ComplementaryProductsGroupName), complementary, quantity)};
    return {
        deviceGroup(QString::fromLatin1(ComplementaryProductsGroupName), complementary, quantity),
        deviceGroup(QStringLiteral("Protection"), protection, quantity),
        deviceGroup(QStringLiteral("Distribution"), distribution, quantity),
    };
}

} // namespace SumalsTest
