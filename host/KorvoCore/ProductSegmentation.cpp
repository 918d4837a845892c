/*
 * Builds a segmentation whose id and rank are fixed at construction, as there are no setters;
 * without them it has an empty id and rank 0.
 */
#include "ProductSegmentation.h"

ProductSegmentation::ProductSegmentation(QObject *parent)
    : QObject(parent)
{
}

ProductSegmentation::ProductSegmentation(const QString &id, int order, QObject *parent)
    : QObject(parent)
    , m_id(id)
    , m_order(order)
{
}

ProductSegmentation::~ProductSegmentation() = default;
