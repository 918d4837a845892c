#include "WordryElement.h"

namespace Wordry {

Element::~Element() = default;

} // namespace Wordry
