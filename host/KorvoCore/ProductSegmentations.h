#pragma once

#include <QList>
#include <QString>

class ProductSegmentation;

// The segmentations of a price list, in list order. Does not own them.
class ProductSegmentations
{
public:
    void append(ProductSegmentation *segmentation);

    // The segmentation whose id is id, or null.
    ProductSegmentation *find(const QString &id) const;
    // The position of segmentation in the list, or -1.
    int indexOf(const ProductSegmentation *segmentation) const;
    ProductSegmentation *at(int position) const { return m_list.at(position); }
    int count() const { return int(m_list.size()); }

private:
    QList<ProductSegmentation *> m_list;
};
