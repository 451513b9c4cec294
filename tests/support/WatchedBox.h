#pragma once

#include "platform/forms/MessageBox.h"

#include <functional>
#include <string>
#include <vector>

// The game's message box as tests and benchmarks watch it: it stands in for
// the modal box the player would see and answers OK at once, keeping every
// box shown, after running onOpened as it opens.
class WatchedBox : public platform::MessageBox {
public:
    void show(const std::string& prompt, const std::string& title) override;

    struct Shown {
        std::string prompt;
        std::string title;
    };
    std::vector<Shown> shown;
    // Runs as the box opens, before the box answers.
    std::function<void()> onOpened;
};
