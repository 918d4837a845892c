#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

class KorvoUser;

// Purchase discounts in percent: for one brand alone a global rate or one rate per product
// family (discountType, globalDiscount, familyDiscount), and per brand its mode (0 global,
// 1 per family; other values are kept as they come), its global rate and its family rates.
// Discounts per family are allowed only while the user's price list is valid, so the settings
// know the user they serve. A copy carries every value and the user.
class DiscountSettings : public QObject
{
    Q_OBJECT
public:
    enum DiscountType { GlobalDiscount = 0, FamilyDiscount = 1 };
    Q_ENUM(DiscountType)

    explicit DiscountSettings(QObject *parent = nullptr);
    DiscountSettings(const DiscountSettings &other, QObject *parent = nullptr);
    // Copies every value and the user; the parent stays.
    DiscountSettings &operator=(const DiscountSettings &other);
    ~DiscountSettings() override;

    DiscountType discountType() const { return m_type; }
    void setDiscountType(DiscountType type) { m_type = type; }
    double globalDiscount() const { return m_global; }
    void setGlobalDiscount(double percent) { m_global = percent; }
    // The rate of a family, or the global rate when the family has none.
    double familyDiscount(const QString &family) const { return m_families.value(family, m_global); }
    void setFamilyDiscount(const QString &family, double percent) { m_families.insert(family, percent); }

    KorvoUser *user() const;
    void setUser(KorvoUser *user);
    // True while the user has a valid price list; false without a user.
    bool isDiscountFamilyAllowed() const;

    // Per brand: mode (0 when never set), global rate, family rates (code -> percent).
    int brandDiscountType(const QString &brand) const { return m_brandTypes.value(brand, GlobalDiscount); }
    void setBrandDiscountType(const QString &brand, int type) { m_brandTypes.insert(brand, type); }
    double brandGlobalDiscount(const QString &brand) const { return m_brandGlobal.value(brand, 0.0); }
    void setBrandGlobalDiscount(const QString &brand, double percent) { m_brandGlobal.insert(brand, percent); }
    QHash<QString, double> brandFamilyDiscounts(const QString &brand) const { return m_brandFamilies.value(brand); }
    void setBrandFamilyDiscount(const QString &brand, const QString &family, double percent)
    {
        m_brandFamilies[brand].insert(family, percent);
    }
    // Replaces every family rate of the brand.
    void setBrandFamilyDiscounts(const QString &brand, const QHash<QString, double> &discounts)
    {
        m_brandFamilies.insert(brand, discounts);
    }

private:
    DiscountType m_type = GlobalDiscount;
    double m_global = 0.0;
    QHash<QString, double> m_families;
    QPointer<KorvoUser> m_user;
    QHash<QString, int> m_brandTypes;
    QHash<QString, double> m_brandGlobal;
    QHash<QString, QHash<QString, double>> m_brandFamilies;
};
