#pragma once

#include "ProductSegmentations.h"

#include <QObject>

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

private:
    ProductSegmentations m_segmentations;
};
