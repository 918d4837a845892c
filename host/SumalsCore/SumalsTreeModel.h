#pragma once

#include <QStandardItemModel>

// The module core's report tree model. Of it the widgets use only the column enumeration,
// whose enumerator names are the properties a view can group its rows by
// (ViewSettingsGroupBy::property()) and whose values the view menu stores per view.
class SumalsTreeModel : public QStandardItemModel
{
    Q_OBJECT
public:
    enum Columns {
        Reference = 0,
        Designation = 1,
        Brand = 2,
        Quantity = 3,
        QuantityOrder = 4,
        UnitPrice = 5,
        TotalPrice = 6,
        Family = 7,
        Panel = 8,
        Segmentation = 9,
        Supplier = 10,
    };
    Q_ENUM(Columns)

    explicit SumalsTreeModel(QObject *parent = nullptr);
    ~SumalsTreeModel() override;
};
