#pragma once

#include "ProductSegmentations.h"

#include <QDate>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

// The user's price list.
class UserReferenceManager : public QObject
{
    Q_OBJECT
public:
    explicit UserReferenceManager(QObject *parent = nullptr);
    ~UserReferenceManager() override;

    const ProductSegmentations &productsSegmentations() const { return m_segmentations; }
    // Adds a segmentation owned by the manager and returns it.
    ProductSegmentation *addProductSegmentation(const QString &id, int order);

    // The price list's currency symbol and the date until which its prices hold; none when the
    // price list does not give them.
    std::optional<QString> priceListCurrency() const { return m_priceListCurrency; }
    void setPriceListCurrency(const std::optional<QString> &currency) { m_priceListCurrency = currency; }
    std::optional<QDate> priceListValidity() const { return m_priceListValidity; }
    void setPriceListValidity(const std::optional<QDate> &date) { m_priceListValidity = date; }
    // A price list is valid while its validity date is given and not past.
    bool hasValidPriceList() const;

    // The price list's family ("pro", ...), part of the keys of the family labels; empty when the
    // user has none.
    QString priceListFamily() const { return m_priceListFamily; }
    void setPriceListFamily(const QString &family) { m_priceListFamily = family; }
    // The discount family codes of one manufacturer's products in the price list.
    QStringList discountFamilyCodesForFabricant(const QString &manufacturer) const
    {
        return m_discountFamilyCodes.value(manufacturer);
    }
    void setDiscountFamilyCodesForFabricant(const QString &manufacturer, const QStringList &codes)
    {
        m_discountFamilyCodes.insert(manufacturer, codes);
    }

private:
    ProductSegmentations m_segmentations;
    std::optional<QString> m_priceListCurrency;
    std::optional<QDate> m_priceListValidity;
    QString m_priceListFamily;
    QHash<QString, QStringList> m_discountFamilyCodes;
};
