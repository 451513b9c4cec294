#pragma once

#include "platform/MessageBox.h"

#include <functional>
#include <string>
#include <vector>

// The game's message box as tests, benchmarks and tools watch it: every box
// shown is kept, onOpened runs as it opens and onClosed once it has been
// dismissed. Given the box the player sees, it is that modal box; without
// one it stands in for it and answers OK at once.
class WatchedBox : public platform::MessageBox {
public:
    explicit WatchedBox(platform::MessageBox* real = nullptr) : real_(real) {}

    void show(const std::string& prompt, const std::string& title) override;

    struct Shown {
        std::string prompt;
        std::string title;
    };
    std::vector<Shown> shown;
    // Runs as the box opens, before the player could answer it: with a real
    // box, just before its own event loop starts.
    std::function<void()> onOpened;
    // Runs once the box has been dismissed, before the procedure that showed it goes on.
    std::function<void()> onClosed;

private:
    platform::MessageBox* real_;
};
