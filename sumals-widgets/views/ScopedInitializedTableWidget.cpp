/*
 * Sets the model in the constructor and clears it in the destructor; the table widget is not owned
 * and must outlive the object unless keep is true.
 */
#include "ScopedInitializedTableWidget.h"

#include "TableWidget.h"

ScopedInitializedTableWidget::ScopedInitializedTableWidget(TableWidget *tableWidget, bool keep,
                                                           QAbstractItemModel *model)
    : m_tableWidget(tableWidget)
    , m_keep(keep)
{
    // A null table is accepted and gives an object that tests false.
    if (m_tableWidget)
        m_tableWidget->setModel(model, nullptr);
}

ScopedInitializedTableWidget::~ScopedInitializedTableWidget()
{
    if (!m_keep && m_tableWidget)
        m_tableWidget->setModel(nullptr, nullptr);
}

ScopedInitializedTableWidget &ScopedInitializedTableWidget::operator=(const ScopedInitializedTableWidget &other)
{
    m_tableWidget = other.m_tableWidget;
    m_keep = other.m_keep;
    return *this;
}
