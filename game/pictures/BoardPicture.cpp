#include "BoardPicture.h"

#include "PictureColours.h"
#include "PixelArt.h"

#include <string>
#include <vector>

namespace pictures {

namespace {

// A white panel reading FAST in red block capitals, six pixels wide and
// seventeen high with two white columns between them; a grey corner at the
// bottom right, a grey rail under the panel and two grey legs standing on the
// road. A blank is white, . road grey.
// clang-format off
const std::vector<std::string> boardRows = {
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    " RRRRRR   RRRR    RRRRR  RRRRRR ",
    " RRRRRR  RRRRRR  RRRRRR  RRRRRR ",
    " RR      RR  RR  RR        RR   ",
    " RR      RR  RR  RR        RR   ",
    " RR      RR  RR  RR        RR   ",
    " RR      RR  RR  RR        RR   ",
    " RR      RR  RR  RR        RR   ",
    " RRRRR   RRRRRR  RRRRR     RR   ",
    " RRRRR   RRRRRR   RRRRR    RR   ",
    " RR      RR  RR      RR    RR   ",
    " RR      RR  RR      RR    RR   ",
    " RR      RR  RR      RR    RR   ",
    " RR      RR  RR      RR    RR   ",
    " RR      RR  RR      RR    RR   ",
    " RR      RR  RR      RR    RR   ",
    " RR      RR  RR  RRRRRR    RR   ",
    " RR      RR  RR  RRRRR     RR   ",
    "                                ",
    "                            GGGG",
    "                            GGGG",
    "GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG",
    "..GGGG...................GGGG...",
    "..GGGG...................GGGG...",
    "..GGGG...................GGGG...",
    "..GGGG...................GGGG...",
    "..GGGG...................GGGG...",
};
// clang-format on

} // namespace

platform::Picture drawBoard()
{
    return paint(
        "board", boardRows,
        {{' ', colours::white}, {'R', colours::red}, {'G', colours::grey}, {'.', colours::road}});
}

} // namespace pictures
