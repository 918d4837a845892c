#pragma once

#include "ProductSegmentations.h"

#include <QDate>
#include <QObject>
#include <QString>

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

private:
    ProductSegmentations m_segmentations;
    std::optional<QString> m_priceListCurrency;
    std::optional<QDate> m_priceListValidity;
};
