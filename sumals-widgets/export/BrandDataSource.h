#pragma once

#include "IMailMergeDataSource.h"

#include <QHash>
#include <QString>
#include <QStringList>

class QAbstractItemModel;
class SumalsPanelPlugin;
class SumalsStudyPlugin;

namespace Exporter {

// Region "Marque" of an order form: one record per brand of a report table, in descending
// order of the brand names (Z before A). Besides the brand's titles and amount, every record
// answers the form's fixed fields (title, study and panel name, price-list date, column
// titles). With a panel plug-in the amounts and warnings are the panel's, else the study's.
class BrandDataSource : public WordMerge::IMailMergeDataSource
{
public:
    BrandDataSource(const QAbstractItemModel* model, SumalsStudyPlugin* studyPlugin, SumalsPanelPlugin* panelPlugin);

    QString get_TableName() const override;
    bool MoveNext() override;
    bool GetValue(const QString& fieldName, QVariant& value) override;
    // "Materiel": the material rows of the current brand.
    std::unique_ptr<WordMerge::IMailMergeDataSource> GetChildDataSource(const QString& tableName) override;

private:
    std::unique_ptr<WordMerge::IMailMergeDataSource> createMaterialDataSource() const;
    double brandAmount() const;

    const QAbstractItemModel* m_model;
    SumalsStudyPlugin* m_studyPlugin;
    SumalsPanelPlugin* m_panelPlugin;
    QHash<QString, QString> m_fixedFields;
    QStringList m_brands;
    QString m_brand;
};

} // namespace Exporter
