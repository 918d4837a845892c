#pragma once

#include <QString>

namespace SumalsTest {
class SampleStudy;
}

// Prints the sample study's first panel as the host prints a costing report, with the print
// configuration that the print settings window hands over (its picture is saved as
// "print/print-settings.png" below outDir): main title with
// the tariff date, one table per brand with its net total and discount, the additional
// products, one page per factory-assembled product with its components, the overall total,
// a warning and the legal mentions. Saves it as "print/sample-study.pdf" below outDir and
// returns that file; empty when it could not be written.
QString runPrintReportDemo(SumalsTest::SampleStudy& sample, const QString& outDir);
