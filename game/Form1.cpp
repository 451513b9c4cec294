/*
 * Builds the race window, the layout first and then the event bindings. Positions and sizes are in
 * twips, 15 to a pixel, so a control whose top is 4125 or more lies below the client area.
 * Controls parked there lend their pictures or wait for the race's procedures to move them into
 * view.
 */
#include "Form1.h"

#include "pictures/Pictures.h"

using platform::Control;
using platform::Image;
using platform::PictureBox;

namespace {

// The client area is 294 × 275 pixels.
constexpr double ClientWidth = 4410;
constexpr double ClientHeight = 4125;
constexpr std::int32_t LightCyan = 0x80FFFF;

} // namespace

Form1::Form1() : Form("ザンヴィク", ClientWidth, ClientHeight)
{
    layOut();
    bindEvents();
}

void Form1::layOut()
{
    setKeyPreview(true);
    setIcon(pictures::icon());
    setPicture(pictures::roadStraight());

    auto box = [this](PictureBox& c, double l, double t, double w, double h,
                      const platform::Picture& p) {
        add(c);
        c.place(l, t, w, h);
        c.setPicture(p);
    };
    auto image = [this](Image& c, double l, double t, double w, double h,
                        const platform::Picture& p, bool stretch) {
        add(c);
        c.place(l, t, w, h);
        c.setStretch(stretch);
        c.setPicture(p);
    };
    auto button = [this](platform::CommandButton& c, Control* in, double l, double t,
                         const char* caption) {
        add(c, in);
        c.place(l, t, 975, 495);
        c.setCaption(caption);
        c.setTabStop(false);
    };

    // Controls are added topmost first, so the order of these calls decides what covers what. At
    // 4455 × 4695 the panel covers the whole client area.
    box(Picture2, 0, 0, 4455, 4695, platform::Picture());
    Picture2.setAutoRedraw(true);
    // Inside the panel, so hiding Picture2 hides this button too.
    button(Command3, &Picture2, 3240, 2280, "戻る");
    button(Command2, nullptr, 3240, 2760, "遊び方");
    button(Command1, nullptr, 3240, 3360, "START");
    Command1.setDefault(true);
    // button() takes the tab stop from all three buttons; only START gets it back.
    Command1.setTabStop(true);
    // A pad's back button does what a click on 戻る does, while the panel shows it.
    setBackButton(Command3);
    crash.setAutoSize(true);
    crash.setBorderStyle(0);
    box(crash, 3480, 5760, 525, 300, pictures::crash());
    box(con[LeftBendRoad], 2400, 5760, 255, 255, pictures::roadLeft());
    box(con[StraightRoad], 1800, 5760, 255, 255, pictures::roadStraight());
    box(con[RightBendRoad], 3000, 5760, 255, 255, pictures::roadRight());
    // Hangs 100 twips over the top and left and past the right edge (4900 against 4410), which
    // leaves a strip 425 high in view.
    box(Picture1, -100, -100, 5000, 525, platform::Picture());
    Picture1.setBackColor(LightCyan);
    // The score is printed on its own background, each text covering the last.
    Picture1.setOpaqueText(true);
    add(Timer1);
    image(enemy[0], 480, 5760, 525, 300, pictures::enemy(), true);
    image(mycar[WheelFrameB], 960, 5400, 525, 150, pictures::wheelsB(), false);
    image(mycar[WheelFrameA], 360, 5400, 525, 150, pictures::wheelsA(), false);
    // Same left and width as the body but 120 twips lower, so the two must be moved together.
    image(mycar[WheelStrip], 2000, 3120, 525, 150, pictures::wheelsA(), false);
    image(mboard, 3120, 5040, 480, 480, pictures::board(), true);
    image(hboard, 2520, 5040, 480, 480, pictures::board(), true);
    image(mycar[Body], 2000, 3000, 525, 150, pictures::carStraight(), false);
    image(mycar[SteeringRight], 1680, 5040, 525, 150, pictures::carRight(), false);
    image(mycar[SteeringLeft], 960, 5040, 525, 150, pictures::carLeft(), false);
    image(mycar[GoingStraight], 240, 5040, 525, 150, pictures::carStraight(), false);
}

// The load and key procedures are overrides and need no binding. Timer1 gets no interval here;
// Command1_Click sets it.
void Form1::bindEvents()
{
    Command1.Click = procedure(&Form1::Command1_Click);
    Command2.Click = procedure(&Form1::Command2_Click);
    Command3.Click = procedure(&Form1::Command3_Click);
    Timer1.Tick = procedure(&Form1::Timer1_Timer);
}
