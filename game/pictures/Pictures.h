#pragma once

#include "platform/forms/Picture.h"

#include <string>
#include <vector>

// Every picture the game carries: the three roads, the car's sprites and wheel
// frames, the enemy car, the crash burst, the roadside board and the icon. Each
// is built once, from the drawings in this folder, and shared by every control
// that holds it.
namespace pictures {

const platform::Picture& roadStraight(); // "road-straight"
const platform::Picture& roadLeft();     // "road-left": the road bending left
const platform::Picture& roadRight();    // "road-right": the exact mirror of road-left
const platform::Picture& carStraight();  // "car-straight"
const platform::Picture& carRight();     // "car-right"
const platform::Picture& carLeft();      // "car-left"
const platform::Picture& wheelsA();      // "wheels-a"
const platform::Picture& wheelsB();      // "wheels-b"
const platform::Picture& enemy();        // "enemy"
const platform::Picture& crash();        // "crash"
const platform::Picture& board();        // "board"
const platform::Picture& icon();         // "icon"

// All twelve, in the order above.
const std::vector<platform::Picture>& all();
// The picture with that id, or a null Picture when there is none.
platform::Picture byId(const std::string& id);

} // namespace pictures
