/*
 * Asks the layout for 20 pixels of height, with a policy that stretches beyond that.
 */
#include "KorvoVerticalSpacer.h"

KorvoVerticalSpacer::KorvoVerticalSpacer(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
}

QSize KorvoVerticalSpacer::sizeHint() const
{
    return QSize(0, 20);
}
