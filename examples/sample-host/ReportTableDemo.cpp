/*
 * Builds a window around one table fed with the sample's first material model, and lets a caller
 * put buttons above it, show it and save its picture. The constructor does the whole assembly, so
 * the other methods work on a finished window. The table works on pointers to the view settings
 * and the transport held by the same object.
 */
#include "ReportTableDemo.h"

#include "DataProxyModel.h"
#include "SampleStudy.h"
#include "SumalsRoles.h"
#include "TableWidget.h"

#include <QHBoxLayout>
#include <QPalette>
#include <QTextStream>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWidget>

ReportTableDemo::ReportTableDemo(SumalsTest::SampleStudy &sample)
    : m_view(*sample.materialView())
    , m_window(std::make_unique<QWidget>())
{
    m_view.setTableOptions(m_view.tableOptions() | SumalsRoles::ColumnFilterTableOption);
    m_transport.setTransportCount(3);

    // The host's theme writes bright text in red, which the transport badge's count uses.
    QPalette palette = m_window->palette();
    palette.setColor(QPalette::BrightText, QColor(0xc0, 0x10, 0x10));
    m_window->setPalette(palette);
    m_window->setWindowTitle(QStringLiteral("Sample host: report table"));
    auto *layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(0, 10, 0, 10);
    m_table = new TableWidget(sample.user(), &m_view, m_window.get());
    layout->addWidget(m_table);
    m_table->setModel(sample.materialModel(0), &m_transport);
    // As the host does once it has filled a table: every column as wide as its contents.
    QTreeView *view = m_table->treeView();
    for (int column = 0; column < view->model()->columnCount(); ++column)
        view->resizeColumnToContents(column);
    m_window->resize(1420, 660);
}

// Members are destroyed in reverse order, so the window and its table go before the transport and
// view settings they point to.
ReportTableDemo::~ReportTableDemo() = default;

void ReportTableDemo::addButton(QWidget *button)
{
    // The cast holds because the constructor gave the window a QVBoxLayout.
    auto *layout = static_cast<QVBoxLayout *>(m_window->layout());
    auto *row = new QHBoxLayout;
    row->setContentsMargins(10, 0, 10, 0);
    row->addWidget(button);
    row->addStretch();
    // Index 0 is the top, so a later button lands above an earlier one.
    layout->insertLayout(0, row);
}

void ReportTableDemo::show()
{
    m_window->show();
}

bool ReportTableDemo::saveScreenshot(const QString &file) const
{
    if (m_window->grab().save(file))
        return true;
    QTextStream(stderr) << "sample-host: cannot write the screenshot " << file << "\n";
    return false;
}
