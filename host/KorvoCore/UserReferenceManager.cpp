/*
 * Creates segmentations as children of the manager, since the list they are put in does not own
 * them, and judges the price list's validity.
 */
#include "UserReferenceManager.h"

#include "ProductSegmentation.h"

UserReferenceManager::UserReferenceManager(QObject *parent)
    : QObject(parent)
{
}

UserReferenceManager::~UserReferenceManager() = default;

ProductSegmentation *UserReferenceManager::addProductSegmentation(const QString &id, int order)
{
    auto *segmentation = new ProductSegmentation(id, order, this);
    m_segmentations.append(segmentation);
    return segmentation;
}

bool UserReferenceManager::hasValidPriceList() const
{
    // The date is read only when there is one. The last day still counts: a list valid until today
    // is valid, and one that ended yesterday is not.
    return m_priceListValidity.has_value() && *m_priceListValidity >= QDate::currentDate();
}
