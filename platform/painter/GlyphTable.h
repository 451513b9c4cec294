#pragma once

#include "platform/painter/TextFace.h"

#include <vector>

namespace platform {

// A face whose glyphs were all drawn beforehand, at the form's own pixels:
// the page's, baked from the desktop's font.
class GlyphTable : public TextFace {
public:
    GlyphTable(int lineHeight, const BoxColours& colours, const Glyph* glyphs,
               std::size_t glyphCount)
        : TextFace(lineHeight, 1, colours), glyphs_(glyphs), glyphCount_(glyphCount)
    {}

    // A character that was not baked has no glyph, and the standard error
    // (the page's console) says so the first time it is asked for: the bake
    // and the replays with no screen stop on one, but a player's game goes
    // on without it.
    const Glyph* find(char32_t code) const override;

private:
    const Glyph* glyphs_;
    std::size_t glyphCount_;
    mutable std::vector<char32_t> told_;
};

} // namespace platform
