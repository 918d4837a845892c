#pragma once

// The steps of the sample host, one source file each; main.cpp runs them in order.

#include <Qt>

#include <memory>

class QString;
class QTextStream;
class SumalsSortProxyModel;

namespace SumalsTest {
class SampleStudy;
}

// The first panel's material list through a SumalsSortProxyModel sorted by unit price.
std::unique_ptr<SumalsSortProxyModel> sortedMaterialList(const SumalsTest::SampleStudy &sample, Qt::SortOrder order);

// Prints the first panel's material list sorted by its unit price through SumalsSortProxyModel,
// ascending then descending, and writes the same text to DIR/sorted-material-list.txt.
// Returns false when the file cannot be written.
bool printSortedMaterialList(const SumalsTest::SampleStudy &sample, const QString &outDir, QTextStream &out);
