#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QString>
#include <QStringList>

class DiscountSettings;
class SumalsUserPlugin;

// One brand's discounts per product family: a row per discount family code of the brand's
// manufacturers (unique, sorted by character code), with its label and its percent in the
// default and in the current study's settings (columns 2 and 3, editable, written straight into
// the settings). Serves display, edit and text alignment, and header role
// SumalsRoles::HeaderDiscountTitleRole (every section's title); reads no role of another model.
class DiscountTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // The plug-in and the settings are not owned; a null one gives no rows / stores nothing.
    DiscountTableModel(const QString &brand, SumalsUserPlugin *userPlugin, DiscountSettings *defaultSettings,
                       DiscountSettings *currentSettings, QObject *parent);
    ~DiscountTableModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Edit role on columns 2 and 3 only; false for anything else.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Reads the brand's family codes again (a model reset).
    void populate();
    // Replaces the brand's family discounts of the default settings, then repopulates.
    void setBrandFamilyDiscounts(const QHash<QString, double> &discounts);

private:
    QString familyLabelKey(const QString &code) const;

    QString m_brand;
    SumalsUserPlugin *m_userPlugin;
    DiscountSettings *m_defaultSettings;
    DiscountSettings *m_currentSettings;
    QStringList m_familyCodes;
};
