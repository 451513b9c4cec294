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
};
