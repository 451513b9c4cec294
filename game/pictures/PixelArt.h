#pragma once

#include "platform/forms/Picture.h"

#include <cstdint>
#include <string>
#include <vector>

// The game's sprites are drawn as rows of letters, one letter a pixel, so that
// the car, the board and the burst can be read straight from the source. A
// palette says which colour each letter stands for.
namespace pictures {

struct Ink {
    char letter;
    std::uint32_t colour; // 0xAARRGGBB, always opaque
};

using Palette = std::vector<Ink>;

// Paints the rows with the palette. All rows must be equally long and use only
// the palette's letters: a slip in a drawing throws at once rather than
// showing a stray colour.
platform::Picture paint(std::string id, const std::vector<std::string>& rows,
                        const Palette& palette);

// The picture turned left to right: column x of the one is column
// width - 1 - x of the other.
platform::Picture mirrored(std::string id, const platform::Picture& picture);

} // namespace pictures
