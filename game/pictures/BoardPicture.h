#pragma once

#include "platform/forms/Picture.h"

namespace pictures {

// The roadside signboard on its two legs, 32 x 32 pixels ("board"). Both
// roadside boards show it, stretched to their size.
platform::Picture drawBoard();

} // namespace pictures
