#pragma once

#include <QIdentityProxyModel>
#include <QString>

// A report model's rows and columns unchanged, with a look-up of a column's number by its id
// (horizontal header role SumalsRoles::HeaderColumnIdRole of the source).
class ColumnsProxyModel : public QIdentityProxyModel
{
    Q_OBJECT
public:
    explicit ColumnsProxyModel(QObject *parent = nullptr);
    ~ColumnsProxyModel() override;

    // The number of the first column whose id is id (case-sensitive), or -1.
    int columnById(const QString &id) const;
};
