#include "RaceRun.h"

#include "Form1.h"
#include "platform/forms/Numeric.h"

#include <algorithm>
#include <array>

namespace {

// The sprites the keys put on mycar(0).
constexpr std::array<int, 3> CarSprites = {Form1::GoingStraight, Form1::SteeringRight,
                                           Form1::SteeringLeft};

// A race of its own that no one sees: its window is a Form1 with no box, so
// that its GAME OVER ends the tick at once. The form comes first, so that the
// race can be given it.
struct UnseenForm {
    Form1 held;
};

class UnseenRace : private UnseenForm, public RaceRun {
public:
    UnseenRace() : RaceRun(held) { held.load(); }
};

} // namespace

platform::Form& RaceRun::form()
{
    return form_;
}

platform::CommandButton& RaceRun::start()
{
    return form_.Command1;
}

std::vector<std::int32_t> RaceRun::carried() const
{
    // mycar(0) shows the very picture one of the holders has; the straight
    // one is also what the layout starts it with.
    const auto shown = std::find_if(CarSprites.begin(), CarSprites.end(), [this](int car) {
        return form_.mycar[Form1::Body].Picture() == form_.mycar[car].Picture();
    });
    const int sprite = shown == CarSprites.end() ? Form1::GoingStraight : *shown;
    return {static_cast<std::int32_t>(form_.curve), static_cast<std::int32_t>(form_.steer), sprite};
}

bool RaceRun::carry(const std::vector<std::int32_t>& values)
{
    if (values.size() != 3)
        return false;
    const std::int32_t curve = values[0];
    const std::int32_t steer = values[1];
    const std::int32_t sprite = values[2];
    const auto step = static_cast<std::int32_t>(RaceState::SteerStep);
    const auto bend = static_cast<std::int32_t>(RaceState::FullBend);
    if (curve < -bend || curve > bend || (steer != 0 && steer != step && steer != -step) ||
        std::find(CarSprites.begin(), CarSprites.end(), sprite) == CarSprites.end())
        return false;
    form_.curve = curve;
    form_.steer = steer;
    form_.mycar[Form1::Body].setPicture(form_.mycar[sprite].Picture());
    return true;
}

platform::Timer& RaceRun::clock()
{
    return form_.Timer1;
}

std::vector<const platform::Image*> RaceRun::car() const
{
    // The wheel strip lies over the body.
    return {&form_.mycar[Form1::Body], &form_.mycar[Form1::WheelStrip]};
}

std::int32_t RaceRun::score() const
{
    return static_cast<std::int32_t>(platform::Int(form_.score));
}

void RaceRun::abandon()
{
    // The race stops as its crash stops it, only with no box: Timer1 off,
    // then the window's reset. A tick still waiting in the box ends the game
    // its own way.
    if (form_.busy())
        return;
    form_.Timer1.setInterval(0);
    form_.load();
}

std::unique_ptr<platform::RunGame> RaceRun::unseen() const
{
    return std::make_unique<UnseenRace>();
}
