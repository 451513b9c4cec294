/*
 * Looks a character up by linear scan, so glyphs need no order.
 */
#include "GlyphTable.h"

namespace platform {

const Glyph* GlyphTable::find(char32_t code) const
{
    for (std::size_t i = 0; i < glyphCount_; ++i)
        if (glyphs_[i].code == code)
            return &glyphs_[i];
    return nullptr;
}

} // namespace platform
