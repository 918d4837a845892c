#pragma once

#include <QHash>
#include <QString>

namespace SumalsTest {
class SampleStudy;
}

// Writes the sample study's Word order forms into the folder "exports" below outDir, merged
// from the sample templates of examples/templates/Bon_commandes: "bon_commande.docx" for the
// three panels and "bon_commande_affaire.docx" for the study. The demo gives the study a price
// list, costings and French texts for the forms' keys first. Returns the folder; empty when a
// form failed.
QString runOrderFormDemo(SumalsTest::SampleStudy& sample, const QString& outDir);

// What the host's French translation gives for the order forms' keys (context "QObject").
QHash<QString, QString> orderFormFrenchTexts();
