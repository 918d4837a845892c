#pragma once

#include "CostingTransport.h"
#include "ViewSettingsSumal.h"

#include <QString>

#include <memory>

class TableWidget;
class QWidget;

namespace SumalsTest {
class SampleStudy;
}

// Demo step: a window with the report table of the sample study's first panel, with the
// column-filter button and three transports, as the host shows it.
class ReportTableDemo
{
public:
    explicit ReportTableDemo(SumalsTest::SampleStudy &sample);
    ~ReportTableDemo();

    void show();
    QWidget *window() const { return m_window.get(); }
    // Puts a button in a row above the table.
    void addButton(QWidget *button);
    // Saves a picture of the window; false, with a message on stderr, when that fails.
    bool saveScreenshot(const QString &file) const;

private:
    ViewSettingsSumal m_view;
    CostingTransport m_transport;
    std::unique_ptr<QWidget> m_window;
    TableWidget *m_table = nullptr;
};
