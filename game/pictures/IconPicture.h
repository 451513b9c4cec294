#pragma once

#include "platform/forms/Picture.h"

namespace pictures {

// The program's icon, 32 x 32 pixels in the sixteen standard colours ("icon"):
// the red racing car from behind, as in the car pictures.
platform::Picture drawIcon();

} // namespace pictures
