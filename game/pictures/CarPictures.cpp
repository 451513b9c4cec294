#include "CarPictures.h"

#include "PictureColours.h"
#include "PixelArt.h"

#include <string>
#include <vector>

namespace pictures {

namespace {

// The body and the wheel strip of the car going straight, shared by the
// player's red car and the blue enemy. Two letters mark where the enemy's
// paint differs from plain blue: T is the trim (navy on the enemy) and W the
// middle of the rear wing's top (left bare on the enemy). . is road grey,
// K black, D the very dark red of the tyre tops, G grey.
// clang-format off
const std::vector<std::string> bodyStraight = {
    "...RRRRRWWWWWWWWWWWWWWWWWWWRRRRR...",
    "...KKKKKKKKKKKKKKKKKKKKKKKKKKKKK...",
    "...........R...........R...........",
    ".........KKKKKKKKKKKKKKKKK.........",
    "........KRRRRRRRRRRRRRRRRRK........",
    "...DDD.KRKKKKKKKKTKKKKKKKKRK.DDD...",
    "...DDDKRRKKKKGGKKTKKGGKKKKRRKDDD...",
    "...DDDKRRKKKKKKKKTKKKKKKKKRRKDDD...",
    "...DDDKRRRTTTTTTTTTTTTTTTRRRKDDD...",
    "KKKKKDKRRRTKKKKKTTTKKKKKTRRRKDKKKKK",
};

// The tyre highlights of frame A sit in rows 2 and 3; frame B has them in rows
// 4 and 5, so alternating the frames makes the tyres turn.
const std::vector<std::string> wheelsFrameA = {
    "KKKKK.KRRTKGGGGKTTTKGGGGKTRRK.KKKKK",
    "KKKKK.KRRKKKKKKKTTTKKKKKKKRRK.KKKKK",
    "K...KGKRRTTTTTTTTTTTTTTTTTRRKGK...K",
    "K...KGKRRRRRRRRRRRRRRRRRRRRRKGK...K",
    "KKKKKGKRRRGGGGGGGGGGGGGGGRRRKGKKKKK",
    "KKKKK.KRRRRRRRRRRRRRRRRRRRRRK.KKKKK",
    "KKKKK.KRRRRRRRRRRRRRRRRRRRRRK.KKKKK",
    "KKKKK.KKKKKKKKKKKKKKKKKKKKKKK.KKKKK",
    "KKKKK.........................KKKKK",
    "KKKKK.........................KKKKK",
};

const std::vector<std::string> wheelsFrameB = {
    "KKKKK.KRRTKGGGGKTTTKGGGGKTRRK.KKKKK",
    "KKKKK.KRRKKKKKKKTTTKKKKKKKRRK.KKKKK",
    "KKKKKGKRRTTTTTTTTTTTTTTTTTRRKGKKKKK",
    "KKKKKGKRRRRRRRRRRRRRRRRRRRRRKGKKKKK",
    "K...KGKRRRGGGGGGGGGGGGGGGRRRKGK...K",
    "K...K.KRRRRRRRRRRRRRRRRRRRRRK.K...K",
    "KKKKK.KRRRRRRRRRRRRRRRRRRRRRK.KKKKK",
    "KKKKK.KKKKKKKKKKKKKKKKKKKKKKK.KKKKK",
    "KKKKK.........................KKKKK",
    "KKKKK.........................KKKKK",
};

// Leaning into a right turn: the wing a pixel to the left, the engine cover
// and the tyre tops a pixel to the right, more of the left tyre showing at the
// cover's top corner and the right tyre's outer edge in shadow.
const std::vector<std::string> bodyRight = {
    "..RRRRRRRRRRRRRRRRRRRRRRRRRRRRR....",
    "..KKKKKKKKKKKKKKKKKKKKKKKKKKKKK....",
    "..........R...........R............",
    "..........KKKKKKKKKKKKKKKKK........",
    ".........KRRRRRRRRRRRRRRRRRK.......",
    "....DDDDKRKKKKKKKKRKKKKKKKKRK.DDDDK",
    "....DDDKRRKKKKGGKKRKKGGKKKKRRKDDDDK",
    "....DDDKRRKKKKKKKKRKKKKKKKKRRKDDDDK",
    "....DDDKRRRRRRRRRRRRRRRRRRRRRKDDDDK",
    "KKKKKDKRRRRKKKKKRRRKKKKKRRRRKDKKKKK",
};

// Leaning into a left turn: the mirror of the right turn, except that the
// left tyre top runs out to the picture's edge instead of ending in shadow.
const std::vector<std::string> bodyLeft = {
    "....RRRRRRRRRRRRRRRRRRRRRRRRRRRRR..",
    "....KKKKKKKKKKKKKKKKKKKKKKKKKKKKK..",
    "............R...........R..........",
    "........KKKKKKKKKKKKKKKKK..........",
    ".......KRRRRRRRRRRRRRRRRRK.........",
    "DDDDD.KRKKKKKKKKRKKKKKKKKRKDDDD....",
    "DDDDDKRRKKKKGGKKRKKGGKKKKRRKDDD....",
    "DDDDDKRRKKKKKKKKRKKKKKKKKRRKDDD....",
    "DDDDDKRRRRRRRRRRRRRRRRRRRRRKDDD....",
    "KKKKKDKRRRRKKKKKRRRKKKKKRRRRKDKKKKK",
};
// clang-format on

const Palette redCar = {
    {'.', colours::road}, {'K', colours::black}, {'D', colours::tyre}, {'G', colours::grey},
    {'R', colours::red},  {'T', colours::red},   {'W', colours::red},
};

const Palette blueCar = {
    {'.', colours::road}, {'K', colours::black}, {'D', colours::tyre}, {'G', colours::grey},
    {'R', colours::blue}, {'T', colours::navy},  {'W', colours::road},
};

std::vector<std::string> wholeCar()
{
    std::vector<std::string> rows = bodyStraight;
    rows.insert(rows.end(), wheelsFrameA.begin(), wheelsFrameA.end());
    return rows;
}

} // namespace

platform::Picture drawCarStraight()
{
    return paint("car-straight", bodyStraight, redCar);
}

platform::Picture drawCarRight()
{
    return paint("car-right", bodyRight, redCar);
}

platform::Picture drawCarLeft()
{
    return paint("car-left", bodyLeft, redCar);
}

platform::Picture drawWheelsA()
{
    return paint("wheels-a", wheelsFrameA, redCar);
}

platform::Picture drawWheelsB()
{
    return paint("wheels-b", wheelsFrameB, redCar);
}

platform::Picture drawEnemy()
{
    return paint("enemy", wholeCar(), blueCar);
}

} // namespace pictures
