#include "KorvoTreeView.h"

KorvoTreeView::KorvoTreeView(QWidget *parent)
    : QTreeView(parent)
{
    setUniformRowHeights(false);
    // Report tables are lists first: top-level rows start at the header's left edge.
    setRootIsDecorated(false);
    setAllColumnsShowFocus(true);
}
