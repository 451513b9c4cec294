#pragma once

#include "RaceState.h"

#include <array>

// One of the race's numbers: its name, as the game and its traces spell it,
// and where RaceState keeps it.
struct RaceField {
    const char* name;
    double RaceState::*member;
};

// The thirteen, in RaceState's order. Whatever goes through all of the race's
// numbers (the replay's trace, the tests) takes them from here, so that a new
// number is listed once.
inline constexpr std::array<RaceField, 13> RaceFields = {{
    {"hboardx", &RaceState::hboardx},
    {"mboardx", &RaceState::mboardx},
    {"boardy", &RaceState::boardy},
    {"frame", &RaceState::frame},
    {"enemyx", &RaceState::enemyx},
    {"enemyy", &RaceState::enemyy},
    {"enemydrift", &RaceState::enemydrift},
    {"score", &RaceState::score},
    {"cornertime", &RaceState::cornertime},
    {"curve", &RaceState::curve},
    {"carx", &RaceState::carx},
    {"steer", &RaceState::steer},
    {"drift", &RaceState::drift},
}};
static_assert(sizeof(RaceState) == RaceFields.size() * sizeof(double),
              "every number of RaceState is listed in RaceFields");
