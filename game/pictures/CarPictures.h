#pragma once

#include "platform/forms/Picture.h"

// The racing car seen from behind. The player's car is drawn in two halves of
// 35 x 10 pixels, the body on top and the wheel strip below; the enemy car is
// the same car drawn whole in blue.
namespace pictures {

platform::Picture drawCarStraight(); // "car-straight"
platform::Picture drawCarRight();    // "car-right"
platform::Picture drawCarLeft();     // "car-left"
platform::Picture drawWheelsA();     // "wheels-a"
platform::Picture drawWheelsB();     // "wheels-b"
platform::Picture drawEnemy();       // "enemy"

} // namespace pictures
