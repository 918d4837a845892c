#pragma once

#include <QString>

namespace SumalsTest {
class SampleStudy;
}

// Demo step: pictures of the report views' small widgets as the user sees them, in English,
// written into the folder "widgets" below outDir: view-menu.png (the status-bar view menu of
// the study views), title-widget.png (a report table's title with its total), costing-line.png
// (costing lines: editable, edited with its reset button, with a second pair, read-only) and
// costing-settings.png (the default costing settings window), banner.png and
// banner-folded.png (the costing banner with every section, unfolded and folded). The price
// list is given the currency "€" and made valid, the user two discount brands. Returns the folder; empty, with a message on stderr, when a picture cannot be
// written.
QString runCostingWidgetsDemo(SumalsTest::SampleStudy &sample, const QString &outDir);
