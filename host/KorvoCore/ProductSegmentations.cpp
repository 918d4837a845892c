/*
 * Searches a short list of borrowed pointers from front to back, so the first of two equal ids is
 * found.
 */
#include "ProductSegmentations.h"

#include "ProductSegmentation.h"

void ProductSegmentations::append(ProductSegmentation *segmentation)
{
    m_list.append(segmentation);
}

ProductSegmentation *ProductSegmentations::find(const QString &id) const
{
    for (ProductSegmentation *s : m_list) {
        if (s->id() == id)
            return s;
    }
    return nullptr;
}

int ProductSegmentations::indexOf(const ProductSegmentation *segmentation) const
{
    if (!segmentation)
        return -1;
    // The list holds non-const pointers, hence the cast; only addresses are compared and the
    // object is not changed.
    return int(m_list.indexOf(const_cast<ProductSegmentation *>(segmentation)));
}
