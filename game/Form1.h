#pragma once

#include "game/RaceState.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"

#include <cstdint>

// The game's only window. The race's numbers are the window's own variables,
// so the event procedures read as plain steps on them and on the controls.
class Form1 : public platform::Form, public RaceState {
public:
    Form1();

    // mycar's elements: the car's body and its wheel strip are in view; the
    // others only hold the pictures that the keys and the tick copy onto them.
    enum Car {
        Body = 0,
        GoingStraight = 1,
        SteeringRight = 2,
        SteeringLeft = 3,
        WheelStrip = 4,
        WheelFrameA = 5,
        WheelFrameB = 6,
    };
    // con's elements, which only hold the road pictures.
    enum Road { StraightRoad = 1, LeftBendRoad = 2, RightBendRoad = 3 };

    // The controls, top of the stacking order first.
    platform::PictureBox Picture2{"Picture2"};    // the how-to-play panel
    platform::CommandButton Command3{"Command3"}; // "戻る", on the panel
    platform::CommandButton Command2{"Command2"}; // "遊び方"
    platform::CommandButton Command1{"Command1"}; // "START"
    platform::PictureBox crash{"crash"};
    platform::ControlArray<platform::PictureBox> con{"con", 1, 3}; // the three roads, by Road
    platform::PictureBox Picture1{"Picture1"};                     // the score bar
    platform::Timer Timer1{"Timer1"};
    platform::ControlArray<platform::Image> enemy{"enemy", 0, 0};
    platform::ControlArray<platform::Image> mycar{"mycar", 0, 6}; // by Car
    platform::Image mboard{"mboard"};                             // the right roadside board
    platform::Image hboard{"hboard"};                             // the left roadside board

    // The race's event procedures, in Form1Race.cpp in the order a game
    // meets them: the reset and START, the tick, which calls corner to
    // choose the next bend, and the steering keys.
    void Form_Load() override;
    void Command1_Click();
    void Timer1_Timer();
    void corner();
    void Form_KeyDown(std::int16_t& KeyCode, std::int16_t Shift) override;
    void Form_KeyUp(std::int16_t& KeyCode, std::int16_t Shift) override;

    // The how-to-play panel's, in HowToPlay.cpp: "遊び方" opens it, "戻る" closes it.
    void Command2_Click();
    void Command3_Click();

private:
    void layOut();
    void bindEvents();
};
