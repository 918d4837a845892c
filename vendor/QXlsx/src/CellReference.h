#pragma once

#include <QStringView>

namespace QXlsx {

// A cell reference in A1 notation ("B12", "XFD1048576"), rows and columns from 1.
struct CellReference
{
    int row = 0;
    int column = 0;

    // Parses a reference; false for anything but letters then digits within the format's
    // limits. "$" anchors are not accepted: cell elements never carry them.
    static bool parse(QStringView text, CellReference *out);
};

} // namespace QXlsx
