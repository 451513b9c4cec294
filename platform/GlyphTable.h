#pragma once

#include "TextFace.h"

namespace platform {

// A face whose glyphs were all drawn beforehand, at the form's own pixels:
// the page's, baked from the desktop's font.
class GlyphTable : public TextFace {
public:
    GlyphTable(int lineHeight, const BoxColours& colours, const Glyph* glyphs,
               std::size_t glyphCount)
        : TextFace(lineHeight, 1, colours), glyphs_(glyphs), glyphCount_(glyphCount)
    {}

    const Glyph* find(char32_t code) const override;

private:
    const Glyph* glyphs_;
    std::size_t glyphCount_;
};

} // namespace platform
