/*
 * Hands out the game's pictures, each accessor keeping its own in a function-local static that the
 * first call fills. Callers need no set-up and no order of calls, since the one picture made from
 * another fetches it through that other's accessor. all() gathers the accessors' results into one
 * list and byId() searches that list, so the first use of either draws whatever has not been drawn
 * yet.
 */
#include "Pictures.h"

#include "BoardPicture.h"
#include "CarPictures.h"
#include "CrashPicture.h"
#include "IconPicture.h"
#include "PixelArt.h"
#include "RoadPictures.h"

namespace pictures {

// Each picture is drawn on first use and then kept: every control that holds
// it, and every copy from one control to another, shares that one image.

const platform::Picture& roadStraight()
{
    static const platform::Picture picture = drawStraightRoad();
    return picture;
}

const platform::Picture& roadLeft()
{
    static const platform::Picture picture = drawLeftBendRoad();
    return picture;
}

const platform::Picture& roadRight()
{
    // Mirroring the finished left bend means a change to its edges carries over to this one:
    // column 0 here is column 299 there.
    static const platform::Picture picture = mirrored("road-right", roadLeft());
    return picture;
}

const platform::Picture& carStraight()
{
    // If the drawing throws, the static stays unset and the next call tries again.
    static const platform::Picture picture = drawCarStraight();
    return picture;
}

const platform::Picture& carRight()
{
    static const platform::Picture picture = drawCarRight();
    return picture;
}

const platform::Picture& carLeft()
{
    static const platform::Picture picture = drawCarLeft();
    return picture;
}

const platform::Picture& wheelsA()
{
    static const platform::Picture picture = drawWheelsA();
    return picture;
}

const platform::Picture& wheelsB()
{
    static const platform::Picture picture = drawWheelsB();
    return picture;
}

const platform::Picture& enemy()
{
    static const platform::Picture picture = drawEnemy();
    return picture;
}

const platform::Picture& crash()
{
    static const platform::Picture picture = drawCrash();
    return picture;
}

const platform::Picture& board()
{
    static const platform::Picture picture = drawBoard();
    return picture;
}

const platform::Picture& icon()
{
    static const platform::Picture picture = drawIcon();
    return picture;
}

const std::vector<platform::Picture>& all()
{
    static const std::vector<platform::Picture> pictures = {
        roadStraight(), roadLeft(), roadRight(), carStraight(), carRight(), carLeft(),
        wheelsA(),      wheelsB(),  enemy(),     crash(),       board(),    icon(),
    };
    return pictures;
}

platform::Picture byId(const std::string& id)
{
    for (const platform::Picture& picture : all()) {
        // The match is exact, case included.
        if (picture.id() == id)
            return picture;
    }
    return {};
}

} // namespace pictures
