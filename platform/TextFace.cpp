/*
 * Finds a glyph by linear search: the first match, or null if none.
 */
#include "TextFace.h"

namespace platform {

const Glyph* TextFace::find(char32_t code) const
{
    for (std::size_t i = 0; i < glyphCount; ++i)
        if (glyphs[i].code == code)
            return &glyphs[i];
    return nullptr;
}

} // namespace platform
