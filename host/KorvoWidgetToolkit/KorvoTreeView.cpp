#include "KorvoTreeView.h"

KorvoTreeView::KorvoTreeView(QWidget *parent)
    : QTreeView(parent)
{
    setUniformRowHeights(false);
    setAllColumnsShowFocus(true);
}
