#include "window/Form1.h"

namespace {

constexpr std::int16_t LeftArrow = 37;
constexpr std::int16_t RightArrow = 39;

} // namespace

// An arrow key turns the car's sprite and sets the steering; its repeats set
// the same again. Nothing remembers which keys are held: the last key event
// decides.
void Form1::Form_KeyDown(std::int16_t& KeyCode, std::int16_t)
{
    if (KeyCode == LeftArrow) {
        mycar[0].setPicture(mycar[3].Picture());
        steer = -100;
    }
    if (KeyCode == RightArrow) {
        mycar[0].setPicture(mycar[2].Picture());
        steer = 100;
    }
}

// The release of any key, not only an arrow, straightens the car.
void Form1::Form_KeyUp(std::int16_t&, std::int16_t)
{
    mycar[0].setPicture(mycar[1].Picture());
    steer = 0;
}
