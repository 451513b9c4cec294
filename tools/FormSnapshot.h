#pragma once

#include "JsonObject.h"

#include <string>

class Form1;
class QWidget;

namespace platform {
class Control;
}
namespace qtbackend {
class QtFormWindow;
}

// What the replay reads off the game: the race's numbers and the controls as
// the model holds them, with the focus as the window has it.
class FormSnapshot {
public:
    FormSnapshot(const Form1& form, const qtbackend::QtFormWindow& window);

    // The thirteen numbers of RaceState by their names, and Timer1's Interval.
    JsonObject state() const;
    // The score text last printed on the bar.
    std::string bar() const;
    // Every control by its layout name, the window itself first as "Form1".
    JsonObject controls() const;
    // The control whose widget has the keyboard focus, or empty.
    std::string focus() const;

private:
    JsonObject window() const;
    JsonObject control(const platform::Control& control) const;

    const Form1& form_;
    const qtbackend::QtFormWindow& window_;
};
