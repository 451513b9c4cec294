/*
 * Finds a character's glyph by scanning the baked array from its start, so the first entry with a
 * matching code wins.
 */
#include "platform/painter/GlyphTable.h"

#include <algorithm>
#include <cstdio>

namespace platform {

const Glyph* GlyphTable::find(char32_t code) const
{
    for (std::size_t i = 0; i < glyphCount_; ++i)
        if (glyphs_[i].code == code)
            return &glyphs_[i];
    if (std::find(told_.begin(), told_.end(), code) == told_.end()) {
        told_.push_back(code);
        std::fprintf(stderr, "zanvik: the baked print face has no glyph for U+%04X\n",
                     static_cast<unsigned>(code));
    }
    // Compositor's textWidth and print both skip a null, so the character takes up no width.
    return nullptr;
}

} // namespace platform
