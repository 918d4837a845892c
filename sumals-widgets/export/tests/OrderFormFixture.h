#pragma once

// Shared by the order-form tests: English texts for the form's translation keys, the two
// templates built from their merge fields (every form of field used), an installation folder
// holding them for a user, and the sample study with material costings on its panels.

#include "ReportModelBuilder.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class KorvoUser;
class QStandardItemModel;

namespace SumalsTest {
class SampleStudy;
}

namespace OrderFormTest {

// "IDS_TARIF_ET_SYMBOLE_MONETAIRE" -> "%1 %2", "IDS_LISTE_MATERIEL_P1" -> "Material of %1",
// "IDS_FORMAT_DATE_TARIF" -> "Prices of %1 %2", ...
QHash<QString, QString> englishTexts();

// Paragraphs of one brand section (region "Marque"):
//   <Titre>
//   <NomEtude> / <NomTableau> / <DateTarif>      (without NomTableau for the study form)
//   <TitreListeMateriel>
//   table: <TitreReference> | <TitreQuantite> | <TitreTotalNet>
//          one row per material: <reference> | <quantity> | <totalPrice>
//   <NetAchatMaterielBrand>: <NetAchatMaterielBrandPrice>
//   <Warnings>                                   (panel form only)
// The panel form wraps it in region "Tableau" with the panel's totals and <PageBreak>; the
// study form follows it with the plain fields NetAchatMateriel, TotalMonteCable and Warnings.
QString panelTemplateBody();
QString studyTemplateBody();
QByteArray panelTemplate();
QByteArray studyTemplate();

// An installation folder whose "Bon_commandes" holds the given templates (empty bytes: no such
// file), set as the user's installation folder, with a cache folder beside it.
class TemplateFolder
{
public:
    TemplateFolder(KorvoUser* user, const QByteArray& panel = panelTemplate(), const QByteArray& study = studyTemplate());
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// The sample study with a price list (currency "EUR", valid in March 2027) and a material
// costing on each panel: wired-and-mounted totals 1000, 2000, 3000; brand amounts Merval
// 10.5 * (panel + 1), Tarlon 0.
std::unique_ptr<SumalsTest::SampleStudy> makeOrderFormStudy();

// Columns "reference", "quantity" (0 decimals), "totalPrice" (2 decimals).
QList<SumalsTest::ReportColumn> materialColumns();
// A material row of a brand: reference, quantity, total.
SumalsTest::ReportRow materialRow(const QString& reference, int quantity, double total, const QString& brand);

} // namespace OrderFormTest
