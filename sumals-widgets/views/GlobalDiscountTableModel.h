#pragma once

#include <QAbstractTableModel>
#include <QString>

class DiscountSettings;
class SumalsUserPlugin;

// One brand's global discount: one row whose columns 2 and 3 hold the percent of the default
// and of the current study's settings (editable, written straight into the settings); columns 0
// and 1 are empty. Serves display, edit and text alignment, and header role
// SumalsRoles::HeaderDiscountTitleRole (every section's title); reads no role of another model.
class GlobalDiscountTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // The user plug-in is not used; the settings are not owned (a null one stores nothing).
    GlobalDiscountTableModel(const QString &brand, SumalsUserPlugin *userPlugin, DiscountSettings *defaultSettings,
                             DiscountSettings *currentSettings, QObject *parent);
    ~GlobalDiscountTableModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Edit role on columns 2 and 3 only; false for anything else.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QString m_brand;
    DiscountSettings *m_defaultSettings;
    DiscountSettings *m_currentSettings;
};
