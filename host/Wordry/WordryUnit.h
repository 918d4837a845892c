#pragma once

namespace Wordry {

// Units of the lengths given to table elements.
enum Unit : int {
    Millimeters = 0,
    Percent = 1,
};

} // namespace Wordry
