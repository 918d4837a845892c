#include "KorvoHorizontalSpacer.h"

KorvoHorizontalSpacer::KorvoHorizontalSpacer(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
}

QSize KorvoHorizontalSpacer::sizeHint() const
{
    return QSize(20, 0);
}
