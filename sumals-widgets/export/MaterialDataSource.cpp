/*
 * Presents the rows of a model as mail-merge records, keeping those of a single brand. The
 * constructor maps column identifiers to column numbers, MoveNext() advances m_row, and GetValue()
 * reads the cell where the two meet. The row starts at -1, so MoveNext() has to succeed before a
 * value can be read.
 */
#include "MaterialDataSource.h"

#include "AbstractExporter.h"
#include "SumalsRoles.h"

#include <QAbstractItemModel>

namespace Exporter {

MaterialDataSource::MaterialDataSource(const QAbstractItemModel* model, QString brand)
    : m_model(model)
    , m_brand(std::move(brand))
{
    const int columns = m_model ? m_model->columnCount() : 0;
    for (int column = 0; column < columns; ++column) {
        const QString id = m_model->headerData(column, Qt::Horizontal, SumalsRoles::HeaderColumnIdRole).toString();
        if (!id.isEmpty())
            m_columns.insert(id, column);
    }
}

QString MaterialDataSource::get_TableName() const
{
    return QStringLiteral("Materiel");
}

bool MaterialDataSource::MoveNext()
{
    const int rows = m_model ? m_model->rowCount() : 0;
    for (int row = m_row + 1; row < rows; ++row) {
        const QModelIndex first = m_model->index(row, 0);
        if (first.data(SumalsRoles::RowTypeRole).toInt() != GroupRow::Total
            && first.data(SumalsRoles::BrandRole).toString() == m_brand) {
            m_row = row;
            return true;
        }
    }
    // Parked past the last row, so that GetValue() finds no current record.
    m_row = rows;
    return false;
}

bool MaterialDataSource::GetValue(const QString& fieldName, QVariant& value)
{
    const auto column = m_columns.constFind(fieldName);
    // Without a model m_columns is empty, so the first test returns before m_model is used.
    if (column == m_columns.cend() || m_row < 0 || m_row >= m_model->rowCount())
        return false;
    value = AbstractExporter::cellText(m_model->index(m_row, *column));
    return true;
}

std::unique_ptr<WordMerge::IMailMergeDataSource> MaterialDataSource::GetChildDataSource(const QString&)
{
    return nullptr;
}

} // namespace Exporter
