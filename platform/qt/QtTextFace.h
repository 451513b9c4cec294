#pragma once

#include "platform/painter/TextFace.h"

#include <QFont>

#include <cstdint>
#include <map>
#include <vector>

class QPalette;

namespace qtbackend {

// The desktop's print font as the game's painter takes it: each character
// drawn once by the desktop's own font renderer, the first time it is
// printed, as whole screen pixels of ink with no smoothed edges. So the game
// prints in the fonts of the machine it runs on.
class QtTextFace : public platform::TextFace {
public:
    // The face of a widget's font and palette, for a display with this many
    // screen pixels to a form pixel.
    QtTextFace(const QFont& font, const QPalette& palette, int scale);

    const platform::Glyph* find(char32_t code) const override;
    // The font the glyphs are drawn in.
    const QFont& font() const { return font_; }

private:
    struct Drawn {
        platform::Glyph glyph;
        std::vector<std::uint8_t> ink;
    };
    Drawn draw(char32_t code) const;

    QFont font_;
    mutable std::map<char32_t, Drawn> drawn_;
};

} // namespace qtbackend
