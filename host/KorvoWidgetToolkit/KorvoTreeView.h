#pragma once

#include <QTreeView>

// The host's tree view for item tables: a QTreeView whose rows may differ in
// height (spacer rows), whose top-level rows have no branch indentation and whose
// focus covers the whole row.
class KorvoTreeView : public QTreeView
{
    Q_OBJECT

public:
    explicit KorvoTreeView(QWidget *parent = nullptr);
};
