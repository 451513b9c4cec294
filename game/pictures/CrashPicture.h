#pragma once

#include "platform/forms/Picture.h"

namespace pictures {

// The burst that covers the player's car when the enemy hits it, 35 x 20
// pixels ("crash").
platform::Picture drawCrash();

} // namespace pictures
