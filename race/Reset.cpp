// The reset that puts the window into its title state, and START.
#include "window/Form1.h"

// Runs as the window's load event before it first shows, and again from the
// tick at the end of every game. curve and steer are left as they are: a new
// game inherits the last bend until its own first one, and whatever the arrow
// keys set on the title screen.
void Form1::Form_Load()
{
    Randomize();
    score = 0;
    cornertime = 0;
    carx = 2000;
    hboardx = 1150;
    drift = 0;
    mboardx = 3150;
    boardy = 0;
    enemyx = 2000;
    enemyy = 500;
    frame = 4;
    enemydrift = -30;
    mycar[0].Move(carx, 3000);
    mycar[4].Move(carx, 3120);
    Picture2.setVisible(false);
    Command1.setVisible(true);
    Command2.setVisible(true);
    crash.Move(carx, 6000);
    // Out of sight below the window; the next game's first tick brings it to enemyx.
    enemy[0].Move(100, 6000);
    setPicture(con[1].Picture());
}

void Form1::Command1_Click()
{
    // Asks for a 1 ms period: the race runs as fast as the platform's timer ticks.
    Timer1.setInterval(1);
    Command1.setVisible(false);
    Command2.setVisible(false);
}
