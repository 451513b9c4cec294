#pragma once

#include "platform/runs/RunGame.h"

#include <memory>

class Form1;

// What a run of the race holds besides its seed and its inputs. A new game
// inherits from the last the bend it ended on, the steering and the car's
// sprite that the keys left: curve, steer and the mycar element whose picture
// mycar(0) shows, in that order. The score is the GAME OVER box's.
class RaceRun : public platform::RunGame {
public:
    // The race's rules: a change to its arithmetic or to the order of its
    // steps makes the next number, and runs made before play no more.
    static constexpr std::uint32_t Rules = 1;

    explicit RaceRun(Form1& form) : form_(form) {}

    platform::Form& form() override;
    std::uint32_t rules() const override { return Rules; }
    platform::CommandButton& start() override;
    std::vector<std::int32_t> carried() const override;
    bool carry(const std::vector<std::int32_t>& values) override;
    platform::Timer& clock() override;
    std::vector<const platform::Image*> car() const override;
    std::int32_t score() const override;
    void abandon() override;
    std::unique_ptr<platform::RunGame> unseen() const override;

private:
    Form1& form_;
};
