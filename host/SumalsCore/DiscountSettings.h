#pragma once

#include <QHash>
#include <QObject>
#include <QString>

// Purchase discounts of one brand: one global rate, or one rate per product family (percent).
class DiscountSettings : public QObject
{
    Q_OBJECT
public:
    enum DiscountType { GlobalDiscount = 0, FamilyDiscount = 1 };
    Q_ENUM(DiscountType)

    explicit DiscountSettings(QObject *parent = nullptr);
    ~DiscountSettings() override;

    DiscountType discountType() const { return m_type; }
    void setDiscountType(DiscountType type) { m_type = type; }
    double globalDiscount() const { return m_global; }
    void setGlobalDiscount(double percent) { m_global = percent; }
    // The rate of a family, or the global rate when the family has none.
    double familyDiscount(const QString &family) const { return m_families.value(family, m_global); }
    void setFamilyDiscount(const QString &family, double percent) { m_families.insert(family, percent); }

private:
    DiscountType m_type = GlobalDiscount;
    double m_global = 0.0;
    QHash<QString, double> m_families;
};
