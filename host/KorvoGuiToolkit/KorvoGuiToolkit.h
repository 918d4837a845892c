#pragma once

// Free helpers of the host's GUI toolkit.
namespace KorvoGuiToolkit {

// Dots per inch of the host's layout unit (a logical pixel).
inline constexpr double LogicalDpi = 96.0;

// A length in millimetres as logical pixels.
double mmToPixels(double mm);

} // namespace KorvoGuiToolkit
