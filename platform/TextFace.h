#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// One character of the print font as a bitmap: ink where a byte is non-zero.
// left and top place the bitmap from the pixel the pen lies on, on the text's
// top line; advance is how far the pen then moves, in 64ths of a pixel. A
// text's glyphs land on the whole pixels left of their pen positions, and the
// text is as wide as its advances rounded to the nearest pixel.
struct Glyph {
    char32_t code;
    int advance;
    int left;
    int top;
    int width;
    int height;
    const std::uint8_t* ink;
};

// The font that printed text is drawn in, with the colours of a picture
// box's face and sunken edge as the desktop's style paints them.
struct TextFace {
    int lineHeight; // pixels
    const Glyph* glyphs;
    std::size_t glyphCount;
    std::uint32_t buttonFace; // 0xAARRGGBB
    std::uint32_t edgeOuterShadow;
    std::uint32_t edgeOuterLight;
    std::uint32_t edgeInnerShadow;
    std::uint32_t edgeInnerLight;

    // The glyph of a character, or null when the face has none.
    const Glyph* find(char32_t code) const;
};

} // namespace platform
