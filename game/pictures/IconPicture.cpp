#include "IconPicture.h"

#include "PictureColours.h"
#include "PixelArt.h"

#include <string>
#include <vector>

namespace pictures {

namespace {

// The car fills the lower twenty rows under a light grey (.) sky: the rear
// wing, the engine cover with its grey (g) slots and grille, and the rear
// tyres with their highlights.
// clang-format off
const std::vector<std::string> iconRows = {
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    ".RRRRRRRRRRRRRRRRRRRRRRRRRRRRR..",
    ".KKKKKKKKKKKKKKKKKKKKKKKKKKKKK..",
    ".........R............R.........",
    "........KKKKKKKKKKKKKKKK........",
    ".......KRRRRRRRRRRRRRRRRK.......",
    ".KKK..KRKKKKKKKRRKKKKKKKRK..KKK.",
    "KKKKK.KRKKggKKKRRKKKggKKRK.KKKKK",
    "KKKKK.KRKKKKKKKRRKKKKKKKRK.KKKKK",
    "KKKKK.KRRRRRRRRRRRRRRRRRRK.KKKKK",
    "K...KgKRRRRKKKKRRKKKKRRRRKgK...K",
    "K...KgKRRKggggKRRKggggKRRKgK...K",
    "KgggKgKRRRRRRRRRRRRRRRRRRKgKgggK",
    "KKKKK.KRRRggggggggggggRRRK.KKKKK",
    "KKKKK.KRRRRRRRRRRRRRRRRRRK.KKKKK",
    "KKKKK.KKKKKKKKKKKKKKKKKKKK.KKKKK",
    "KKKKK......................KKKKK",
    "KKKKK......................KKKKK",
    "KKKKK......................KKKKK",
    "KKKKK......................KKKKK",
    "KKKKK......................KKKKK",
};
// clang-format on

} // namespace

platform::Picture drawIcon()
{
    return paint("icon", iconRows,
                 {{'.', colours::iconLightGrey},
                  {'g', colours::iconGrey},
                  {'K', colours::black},
                  {'R', colours::red}});
}

} // namespace pictures
