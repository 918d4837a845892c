#pragma once

#include <QString>

namespace SumalsTest {
class SampleStudy;
}

// Writes one file per text export format (CSV, text, Varesk of the panels and of the study,
// KELD, KELD Brisol, Q2M) of the sample study into a folder "exports" below outDir, through
// the proxies an export stacks, and returns that folder; empty when an export failed.
QString runTextExportsDemo(SumalsTest::SampleStudy& sample, const QString& outDir);
