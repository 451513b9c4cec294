#pragma once

#include "platform/forms/Picture.h"

// The road seen from above and behind the car: road grey between its two
// edges, verge green outside them, running from the bottom of the picture to
// its top. The road bending right is the mirror of the one bending left, so
// only these two are drawn here.
namespace pictures {

platform::Picture drawStraightRoad(); // "road-straight"
platform::Picture drawLeftBendRoad(); // "road-left"

} // namespace pictures
