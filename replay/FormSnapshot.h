#pragma once

#include "replay/JsonObject.h"
#include "replay/ReplayWindow.h"

#include <string>

class Form1;

namespace platform {
class Control;
}

// What the replay reads off the game: the race's numbers and the controls as
// the model holds them, with the window's place and focus as its backend
// has them.
class FormSnapshot {
public:
    FormSnapshot(const Form1& form, const ReplayWindow& window);

    // The thirteen numbers of RaceState by their names, and Timer1's Interval.
    static JsonObject state(const Form1& form);
    // The score text last printed on the bar.
    static std::string bar(const Form1& form);
    // Every control by its layout name, the window itself first as "Form1".
    JsonObject controls() const;

private:
    JsonObject window() const;
    JsonObject control(const platform::Control& control) const;

    const Form1& form_;
    const ReplayWindow& window_;
};
