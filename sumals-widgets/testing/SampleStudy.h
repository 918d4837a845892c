#pragma once

// A small but complete host context for tests, the sample host and the benchmarks:
//
//   user (KorvoUser, owned by SampleStudy)
//    ├─ SumalsUserPlugin with the panel view "Material" and the study view "StudyMaterial"
//    │    (table id "chiffrage_materiel", group sorting on, default sort column "reference")
//    ├─ reference manager with the product segmentations SEG_ENCLOSURE (order 1),
//    │    SEG_PROTECTION (order 2) and SEG_WIRING (order 3)
//    └─ study "Sample study" (KorvoStudy, child of the user, its current study)
//         ├─ SumalsStudyPlugin: a "chiffrage_materiel" model grouped by product segmentation
//         ├─ panel "Main board" (KorvoPanel, quantity 1) ─ SumalsPanelPlugin: material model
//         ├─ panel "Lighting board" (KorvoPanel, quantity 2) ─ SumalsPanelPlugin: material model
//         └─ panel "Loose devices" (KorvoPanelHorsEnveloppe) ─ SumalsPanelPlugin: material model
//
// Every material model has the columns of materialColumns() and groups by device family, in
// this source order: the complementary products group, "Protection", "Distribution" (the loose
// devices have only the complementary products), each with spacer, header, items, total and
// spacer; the study's model has the groups SEG_WIRING and SEG_PROTECTION (grouping kind 30). Items carry ReferenceRole, BrandRole, QuantityRole and
// QuantityOrderRole. The panels' current panel is the first one.
//
//   SumalsTest::SampleStudy sample;                       // settings in memory
//   SumalsTest::SampleStudy sample(tempDir.path());       // settings in ini files there
//   QAbstractItemModel *m = sample.materialModel(0);      // the first panel's report model

#include "ReportModelBuilder.h"

#include <QList>
#include <QString>

#include <memory>

class DataProxyModel;
class KorvoPanel;
class KorvoStudy;
class KorvoUser;
class SumalsPanelPlugin;
class SumalsStudyPlugin;
class SumalsUserPlugin;
class ViewSettingsSumal;

namespace SumalsTest {

class SampleStudy
{
public:
    explicit SampleStudy(const QString &settingsFolder = QString());
    ~SampleStudy();
    SampleStudy(const SampleStudy &) = delete;
    SampleStudy &operator=(const SampleStudy &) = delete;

    KorvoUser *user() const { return m_user.get(); }
    KorvoStudy *study() const { return m_study; }
    QList<KorvoPanel *> panels() const;

    SumalsUserPlugin *userPlugin() const { return m_userPlugin; }
    SumalsStudyPlugin *studyPlugin() const { return m_studyPlugin; }
    SumalsPanelPlugin *panelPlugin(int panel) const;

    const ViewSettingsSumal *materialView() const { return m_materialView; }
    const ViewSettingsSumal *studyMaterialView() const { return m_studyMaterialView; }
    // The "chiffrage_materiel" report model of a panel, and of the study.
    DataProxyModel *materialModel(int panel) const;
    DataProxyModel *studyMaterialModel() const;

    // reference, designation, brand, quantity (0 decimals, editor maximum 9999, not hidable),
    // quantityOrder (0 decimals), unitPrice (2 decimals), totalPrice (2 decimals), transport.
    static QList<ReportColumn> materialColumns();
    // The material groups of panel number panel (0, 1 or 2).
    static QList<ReportGroup> materialGroups(int panel);

private:
    std::unique_ptr<KorvoUser> m_user;
    KorvoStudy *m_study = nullptr;
    SumalsUserPlugin *m_userPlugin = nullptr;
    SumalsStudyPlugin *m_studyPlugin = nullptr;
    const ViewSettingsSumal *m_materialView = nullptr;
    const ViewSettingsSumal *m_studyMaterialView = nullptr;
};

} // namespace SumalsTest
