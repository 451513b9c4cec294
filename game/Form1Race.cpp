// The race's event procedures, in the order a game meets them: the reset
// and START, the tick with its bends, and the steering keys.
#include "Form1.h"

#include "platform/forms/Numeric.h"
#include "platform/input/KeyCode.h"

#include <cmath>

using platform::Int;
using platform::Str;

namespace {

std::string scoreText(double score)
{
    return "SCORE" + Str(Int(score));
}

} // namespace

// Runs as the window's load event before it first shows, and again from the
// tick at the end of every game. curve and steer are left as they are: a new
// game inherits the last bend until its own first one, and whatever the arrow
// keys set on the title screen.
void Form1::Form_Load()
{
    Randomize();
    score = 0;
    cornertime = 0;
    carx = CarStartX;
    hboardx = LeftBoardFirstX;
    drift = 0;
    mboardx = RightBoardX;
    boardy = 0;
    enemyx = EnemyStartX;
    enemyy = EnemyFirstDepth;
    frame = FirstFrame;
    enemydrift = FirstEnemyDrift;
    mycar[Body].Move(carx, CarTop);
    mycar[WheelStrip].Move(carx, WheelTop);
    Picture2.setVisible(false);
    Command1.setVisible(true);
    Command2.setVisible(true);
    crash.Move(carx, ParkedTop);
    // Out of sight below the window; the next game's first tick brings it to enemyx.
    enemy[0].Move(EnemyParkedX, ParkedTop);
    setPicture(con[StraightRoad].Picture());
}

void Form1::Command1_Click()
{
    Timer1.setInterval(RaceInterval);
    Command1.setVisible(false);
    Command2.setVisible(false);
}

// One step of the race, on every tick of Timer1 while a game is on.
void Form1::Timer1_Timer()
{
    // Score and bend clock. Both are running sums of 0.01, and their rounding
    // is part of the game: the hundredth addition takes cornertime just past
    // 1, while score reaches 3 only on tick 301.
    score = score + 0.01;
    cornertime = cornertime + 0.01;
    Picture1.setCurrentX(ScoreX);
    Picture1.setCurrentY(ScoreY);
    Picture1.Print(scoreText(score));
    if (cornertime > BendTime)
        corner();

    // The roadside boards sweep outwards and grow as they come nearer. At the
    // end of a sweep only the numbers start again: the boards stay drawn at
    // the sweep's last place until the next tick.
    hboardx = hboardx - 380;
    boardy = boardy + 700;
    hboard.setWidth((boardy + 500) / 10);
    hboard.setHeight((boardy + 500) / 10);
    hboard.Move(hboardx, boardy);
    mboardx = mboardx + 350;
    mboard.setWidth((boardy + 500) / 10);
    mboard.setHeight((boardy + 500) / 10);
    mboard.Move(mboardx, boardy);
    if (boardy > SweepEnd) {
        hboardx = LeftBoardX;
        boardy = 0;
        mboardx = RightBoardX;
    }

    // The player's car: steering plus the bend's push, kept on the window.
    // Past the right bound it comes back to CarRightReturn, not to the bound.
    frame = frame + 1;
    carx = carx + steer + drift;
    if (carx < CarLeftBound)
        carx = CarLeftBound;
    if (carx > CarRightBound)
        carx = CarRightReturn;
    mycar[Body].Move(carx, CarTop);
    mycar[WheelStrip].Move(carx, WheelTop);
    mycar[WheelStrip].setPicture(
        mycar[WheelFrameA + static_cast<int>(std::fmod(Int(frame), 2))].Picture());

    // The enemy car comes back from the distance with a new drift. Its size
    // follows its depth one tick late, and it comes faster as frame grows.
    if (enemyy > SweepEnd) {
        enemyy = 0;
        enemyx = EnemyStartX;
        enemydrift = Int(Rnd() * 100) - 50;
    }
    enemy[0].setWidth(enemyy / 6);
    enemy[0].setHeight(enemyy / 10);
    enemyx = enemyx + enemydrift + curve * (Int(enemyy / 100) + Int(frame / 30));
    enemyy = enemyy + 100 + Int(frame / 10);
    enemy[0].Move(enemyx, enemyy);

    // A collision: the enemy within the band of depth and side, every edge excluded.
    if (enemyy > CollisionTop && enemyy < CollisionBottom && enemyx > carx - CollisionReach &&
        enemyx < carx + CollisionReach) {
        crash.Move(carx, CarTop);
        MsgBox(scoreText(score), "GAME OVER");
        Timer1.setInterval(0);
        Form_Load();
    }
}

// Every hundredth tick: one of five bends, equally likely. Only the two full
// bends show on the road and push the car outwards; the gentle ones still
// turn the enemy car through curve.
void Form1::corner()
{
    curve = Int(Rnd() * 5) - 2;
    cornertime = 0;
    if (curve == -FullBend) {
        setPicture(con[RightBendRoad].Picture());
        drift = -BendPush;
    } else if (curve == FullBend) {
        setPicture(con[LeftBendRoad].Picture());
        drift = BendPush;
    } else {
        setPicture(con[StraightRoad].Picture());
        drift = 0;
    }
}

// An arrow key turns the car's sprite and sets the steering; its repeats set
// the same again. Nothing remembers which keys are held: the last key event
// decides.
void Form1::Form_KeyDown(std::int16_t& KeyCode, std::int16_t)
{
    if (KeyCode == platform::KeyCode::Left) {
        mycar[Body].setPicture(mycar[SteeringLeft].Picture());
        steer = -SteerStep;
    }
    if (KeyCode == platform::KeyCode::Right) {
        mycar[Body].setPicture(mycar[SteeringRight].Picture());
        steer = SteerStep;
    }
}

// The release of any key, not only an arrow, straightens the car.
void Form1::Form_KeyUp(std::int16_t&, std::int16_t)
{
    mycar[Body].setPicture(mycar[GoingStraight].Picture());
    steer = 0;
}
