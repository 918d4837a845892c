/*
 * Scales lengths for layout: 25.4 mm give 96 logical pixels.
 */
#include "KorvoGuiToolkit.h"

namespace KorvoGuiToolkit {

double mmToPixels(double mm)
{
    constexpr double mmPerInch = 25.4;
    return mm * LogicalDpi / mmPerInch;
}

} // namespace KorvoGuiToolkit
