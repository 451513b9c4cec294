#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/forms/Twips.h"

namespace platform {

// The characters of a printed text, which the game keeps in UTF-8.
inline std::u32string decodeUtf8(const std::string& text)
{
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + std::size_t(k) < text.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + std::size_t(k)]) & 0x3F);
        out += code;
        i += std::size_t(length);
    }
    return out;
}

// One character of the print font as a bitmap: ink where a byte is non-zero.
// left and top place the bitmap from the pixel the pen lies on, on the text's
// top line; advance is how far the pen then moves, in 64ths of a pixel. A
// text's glyphs land on the whole pixels left of their pen positions, and the
// text is as wide as its advances rounded to the nearest pixel. All of it is
// in the face's own pixels, which may be finer than the form's.
struct Glyph {
    char32_t code;
    int advance;
    int left;
    int top;
    int width;
    int height;
    const std::uint8_t* ink;
};

// The colours of a picture box's face and of its sunken edge, 0xAARRGGBB,
// as the desktop's style paints them.
struct BoxColours {
    std::uint32_t face;
    std::uint32_t outerShadow;
    std::uint32_t outerLight;
    std::uint32_t innerShadow;
    std::uint32_t innerLight;
};

// The font that printed text is drawn in, with the colours of the boxes it
// is printed on. Its glyphs are drawn for a whole number of screen pixels to
// a form pixel: where the display is finer, text is drawn finer too.
class TextFace {
public:
    TextFace(int lineHeight, int scale, const BoxColours& colours)
        : lineHeight_(lineHeight), scale_(scale), colours_(colours)
    {}
    virtual ~TextFace() = default;
    TextFace(const TextFace&) = delete;
    TextFace& operator=(const TextFace&) = delete;

    // The height of one printed line, in the form's pixels.
    int lineHeight() const { return lineHeight_; }
    // The same in twips, as a picture box moves its print point down a line.
    double lineTwips() const { return lineHeight_ * double(TwipsPerPixel); }
    // Screen pixels to a form pixel, across and down, in the glyphs.
    int scale() const { return scale_; }
    const BoxColours& colours() const { return colours_; }
    // The glyph of a character, or null when the face has none.
    virtual const Glyph* find(char32_t code) const = 0;

private:
    int lineHeight_;
    int scale_;
    BoxColours colours_;
};

} // namespace platform
