#pragma once

#include "platform/forms/Control.h"
#include "platform/forms/Image.h"
#include "platform/forms/Picture.h"

#include <cstdint>
#include <vector>

namespace platform {

// A car that no control of the window holds, shown see-through over its road
// and under the window's own car: the ghost of a run raced there. Its
// pictures lie where its own game placed them; crashed, it stays where it
// crashed, fainter.
struct GhostCar {
    struct Sprite {
        Picture picture;
        Image::PixelPlace place;
    };
    // The lowest first; none while no ghost races.
    std::vector<Sprite> sprites;
    // The lowest Image of the window's own car, which the ghost lies under.
    const Control* under = nullptr;
    // The ticks its game has run.
    std::uint32_t ticks = 0;
    bool crashed = false;
};

} // namespace platform
