#pragma once

// The discounts of the sample study (SampleStudy), for the discount models, delegate and window:
//
//   brands shown: "Acme", "Borel"
//   manufacturers: "Acme Industrie" and "Acme Lighting" -> Acme, "Borel SA" -> Borel,
//                  "Zed Works" -> Zed (not shown)
//   family codes:  Acme Industrie {b10, B2, ""}, Acme Lighting {a1, B2}, Borel SA none,
//                  Zed Works {z1}
//   price list:    family "pro", valid for another 30 days
//   default:       Acme per family (mode 1), global 5, B2 10, a1 20
//   current study: Acme per family (mode 1), global 7, B2 12.5; Borel global (mode 0), global 3
//
//   SumalsTest::SampleStudy sample;
//   DiscountFixture::setUp(sample);
//   DiscountSettings defaults(sample.userPlugin()->defaultDiscountSettings());

#include <QHash>
#include <QString>

class QAbstractItemModel;

namespace SumalsTest {
class SampleStudy;
}

namespace DiscountFixture {

void setUp(SumalsTest::SampleStudy &sample);

// The row order of a model as one string: its column 0 texts joined by spaces.
QString codes(const QAbstractItemModel &model);

} // namespace DiscountFixture
