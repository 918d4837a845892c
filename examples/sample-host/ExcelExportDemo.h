#pragma once

#include <QString>

namespace SumalsTest {
class SampleStudy;
}

// Writes the sample study's material tables as Excel workbooks into the folder "exports" below
// outDir: "panels.xlsx" with one sheet per panel and "study.xlsx" with the study's table, each
// through the proxies an Excel export stacks, and reads each back to list its sheets. Returns
// the folder; empty when an export failed.
QString runExcelExportDemo(SumalsTest::SampleStudy& sample, const QString& outDir);
