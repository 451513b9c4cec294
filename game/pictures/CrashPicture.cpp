#include "CrashPicture.h"

#include "PictureColours.h"
#include "PixelArt.h"

#include <string>
#include <vector>

namespace pictures {

namespace {

// Fire and debris over the whole car: mostly orange (O) flames shot with
// magenta (M), red (R) and black (K) smoke, with flecks of grey (G), very dark
// red (D) and the road (.) showing through at the top and bottom edges. The
// smoke is thickest at the lower corners, where the tyres were.
// clang-format off
const std::vector<std::string> crashRows = {
    ".O..DR.RRORKKMM...ROR.RR.M..MKGGKO.",
    ".OORDOGRO..KOOO.MMOOKMM..M.RRMG..M.",
    "MMOROOOOOM..OKMOKKOOKMRR.MMOMOOOOMM",
    "OOGGOOMOOKRRRMMOKOODRMMMRMMMO.OOO.O",
    "RORRRRMO.ORMRMROOMRRKRORRMORRMMOO.O",
    "ORRRMMRRRORROOODOOMRRRRRMROOKOOOKRO",
    "OORRMROMRGORODRROOMOROOOOOOOMMOOOOO",
    "OMMR.RRRDMOOOOKKRROOMMOORROOOMOOOOO",
    "RMROORROMMRROOMMRROOOMDMMKKOMROOOOM",
    "RMMMMMMMRRRRORRRROOOOMRMOOMMKKOOORM",
    "OOMRRMMMROORRRMMOMMOOOOMGGOOOKMOOGK",
    "OOOORMMOKKKRKKOOOOOMKKMMMRRORMMMOKO",
    "ROKRRGMMRKRDMOOOOROMRMOOMOOOKOORRKM",
    "KOOKMKOORKOMMRMOOOOMDMROOORRKKKOOOK",
    "RORKMKOOGRRMOOMOOROMMOOOOMRRMMMKKKK",
    "GKRKKKMKRMMOOOMOOOGOOMMOROORMOORMKK",
    "GKKROOMKKKRRKMMOMOGMORMOROKKOOGOODK",
    "KKMMKKOKKDRMRKMOOORKKOOGRMMKOOOOKKO",
    "KK..GGORRDMMR.OOORMK.OMGROOKOMMKOOO",
    ".D.OGKGR.GM..OOOO.R...M..M.K.MMKOGK",
};
// clang-format on

} // namespace

platform::Picture drawCrash()
{
    return paint("crash", crashRows,
                 {{'.', colours::road},
                  {'K', colours::black},
                  {'D', colours::tyre},
                  {'R', colours::red},
                  {'O', colours::orange},
                  {'M', colours::magenta},
                  {'G', colours::grey}});
}

} // namespace pictures
