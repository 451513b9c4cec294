#pragma once

// The thirteen numbers that the race shares, all in double precision and 0
// until first set. Positions are twips in the window's client area; for the
// boards and the enemy car the Top is also the depth.
struct RaceState {
    double hboardx = 0;    // Left of the left roadside board
    double mboardx = 0;    // Left of the right roadside board
    double boardy = 0;     // Top of both boards; also sets their size
    double frame = 0;      // ticks; turns the wheels and hardens the game
    double enemyx = 0;     // Left of the enemy car
    double enemyy = 0;     // Top of the enemy car; also sets its size
    double enemydrift = 0; // the enemy car's sideways step per tick
    double score = 0;      // + 0.01 a tick, shown as its integer part
    double cornertime = 0; // + 0.01 a tick; a bend is chosen once it passes 1
    double curve = 0;      // the current bend, -2 to 2; survives the reset
    double carx = 0;       // Left of the player's car
    double steer = 0;      // the arrow keys' step per tick: -100, 0 or 100; survives the reset
    double drift = 0;      // the bend's push per tick: -97, 0 or 97

    // The road's fixed numbers, which those thirteen start from and are
    // measured against.

    // Where a game starts. The left board starts its first sweep after a
    // reset a little further in than every later one; every pass of the
    // enemy starts from the middle of the road.
    static constexpr double CarStartX = 2000, EnemyStartX = 2000;
    static constexpr double LeftBoardFirstX = 1150, LeftBoardX = 1200, RightBoardX = 3150;
    static constexpr double EnemyFirstDepth = 500, FirstEnemyDrift = -30, FirstFrame = 4;

    // The player's car: the rows of its body and of its wheel strip, which
    // covers the body's bottom rows; the sides of the road it keeps to, and
    // where it comes back to past the right one; an arrow key's step a tick.
    static constexpr double CarTop = 3000, WheelTop = 3120;
    static constexpr double CarLeftBound = 0, CarRightBound = 4000, CarRightReturn = 3950;
    static constexpr double SteerStep = 100;

    // Beyond this depth a board's sweep and an enemy's pass are over.
    static constexpr double SweepEnd = 4500;

    // The collision band: the enemy deeper than its top and not so deep as its
    // bottom, and less than its reach to either side of the car. Every edge
    // is outside the band.
    static constexpr double CollisionTop = 2850, CollisionBottom = 3200, CollisionReach = 400;

    // The bends: only the full ones, curve -2 and 2, bend the road's picture
    // and push the car outwards. cornertime past BendTime chooses the next
    // bend: every hundredth tick.
    static constexpr double FullBend = 2, BendPush = 97, BendTime = 1;

    // Out of sight below the window, where the reset parks the crash and the
    // enemy car; the enemy stands at EnemyParkedX until the next game's first tick.
    static constexpr double ParkedTop = 6000, EnemyParkedX = 100;

    // Where the score is printed on the score bar.
    static constexpr double ScoreX = 100, ScoreY = 100;

    // START's timer interval, in milliseconds: the race runs as fast as the
    // platform's timer ticks.
    static constexpr int RaceInterval = 1;
};
