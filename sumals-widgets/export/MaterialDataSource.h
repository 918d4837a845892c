#pragma once

#include "IMailMergeDataSource.h"

#include <QHash>
#include <QString>

class QAbstractItemModel;

namespace Exporter {

// Region "Materiel" of an order form: one record per top-level row of one brand that is not a
// group total. Every column with an identifier (header role 289) is a field of that name,
// holding the cell's exported text; a later column with the same identifier wins.
class MaterialDataSource : public WordMerge::IMailMergeDataSource
{
public:
    MaterialDataSource(const QAbstractItemModel* model, QString brand);

    QString get_TableName() const override;
    bool MoveNext() override;
    bool GetValue(const QString& fieldName, QVariant& value) override;
    std::unique_ptr<WordMerge::IMailMergeDataSource> GetChildDataSource(const QString& tableName) override;

private:
    const QAbstractItemModel* m_model;
    QString m_brand;
    int m_row = -1;
    QHash<QString, int> m_columns;
};

} // namespace Exporter
