// The element tree as an indented outline, one element a line with the settings that it uses,
// two spaces deeper per level: what the headless runner shows and what tests compare.
//   Border padding=16 radius=8 border=1
//     ProgressBar 0..100 value=37.5
#pragma once

#include <string>

#include "elements/element.h"

namespace darvane::elements {

struct OutlineOptions {
    // Adds each element's laid-out place: " @x,y wxh".
    bool bounds = false;
};

std::string outline(const Element& root, OutlineOptions options = {});

}  // namespace darvane::elements
