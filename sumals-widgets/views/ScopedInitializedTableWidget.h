#pragma once

#include "sumalswidgets_export.h"

class QAbstractItemModel;
class TableWidget;

// Gives a table widget a model for the length of a scope: set at construction and,
// unless keep is true, taken away again (null model) at destruction.
class SUMALSWIDGETS_EXPORT ScopedInitializedTableWidget
{
public:
    ScopedInitializedTableWidget(TableWidget *tableWidget, bool keep, QAbstractItemModel *model);
    ~ScopedInitializedTableWidget();

    ScopedInitializedTableWidget(const ScopedInitializedTableWidget &) = default;
    ScopedInitializedTableWidget &operator=(const ScopedInitializedTableWidget &other);

    explicit operator bool() const { return m_tableWidget != nullptr; }
    TableWidget *operator->() const { return m_tableWidget; }
    TableWidget *get() const { return m_tableWidget; }

private:
    TableWidget *m_tableWidget;
    bool m_keep;
};
