#pragma once

#include "game/Form1.h"
#include "tests/support/WatchedBox.h"

#include <functional>
#include <string>
#include <vector>

// The game's window with no screen: its events are raised as the platform
// raises them, and its message box answers OK at once, after running
// whatever a test wants to try while the box is open (onOpened).
struct Race {
    Form1 form;
    WatchedBox box;
    std::vector<double> draws;

    Race()
    {
        form.setMessageBox(&box);
        form.random().onDraw = [this](double r) { draws.push_back(r); };
        form.load();
    }

    void start() { form.click(form.Command1); }

    // Ticks as the timer does; returns how many ran.
    int tick(int count = 1)
    {
        int ran = 0;
        for (int i = 0; i < count; ++i)
            ran += form.timer(form.Timer1) ? 1 : 0;
        return ran;
    }

    // Every later draw reads r: 0.5 means a straight road and an enemy
    // coming straight down the middle.
    void drawAlways(double r, int count)
    {
        for (int i = 0; i < count; ++i)
            form.random().queue(r);
    }

    std::string bar() const
    {
        const auto& printed = form.Picture1.printed();
        return printed.empty() ? std::string() : printed.back().text;
    }
};
