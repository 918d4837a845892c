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
