#pragma once

#include "platform/forms/Form.h"
#include "platform/forms/WindowRules.h"
#include "platform/input/KeyboardFocus.h"
#include "platform/input/WindowInput.h"
#include "platform/painter/Compositor.h"

#include <cstdint>
#include <vector>

namespace webbackend {

// The page's face of a Form. The form is the single source of truth: the
// window draws its client area into the page's canvas, mirrors its buttons
// as the page's own buttons over the canvas, and starts and stops the page's
// timer as the form's timer asks.
class WebFormWindow : private platform::FormObserver {
public:
    WebFormWindow(platform::Form& form, const platform::TextFace& face);
    ~WebFormWindow() override;
    WebFormWindow(const WebFormWindow&) = delete;
    WebFormWindow& operator=(const WebFormWindow&) = delete;

    // The window shows: the first tab stop takes the focus.
    void show();
    // A key or a click from the page, handed to the window's input; the
    // focus moves where it says.
    void key(bool down, int keyCode, int shift, bool repeat);
    void click(platform::CommandButton& button);
    // A pad's back button.
    void back();
    platform::WindowInput& input() { return input_; }
    // Puts what changed of the client area on the canvas, and places the
    // buttons if any came, went or moved.
    void present();
    // A raced run's ghost moved, crashed or went: drawn with the next present.
    void showGhost(const platform::GhostCar& ghost) { compositor_.showGhost(ghost); }
    // One event of the form's timer, as the page's timer delivers it.
    bool tick();
    // The control with that place in the stacking order, or null.
    platform::Control* control(int index) const;

private:
    void controlChanged(platform::Control& control) override;
    void messageBoxOpening() override;
    void syncTimer(platform::Timer& timer);
    void placeButtons();
    // The page's focus leaves a button that is hidden: it is given back as
    // soon as the button shows again, as START keeps the focus on the
    // desktop through a race and under the panel.
    void followFocus();
    void answered(const platform::WindowInput::Answer& answer);

    platform::Form& form_;
    platform::Compositor compositor_;
    const platform::WindowRules rules_;
    platform::KeyboardFocus focus_{rules_};
    platform::WindowInput input_{form_};
    // Whether the focused button showed when the buttons were last placed.
    bool focusShown_ = false;
    // The page runs one timer: the form's, the last to set its Interval.
    platform::Timer* timer_ = nullptr;
    // The client area as the canvas takes it: red, green, blue, alpha bytes.
    std::vector<std::uint8_t> rgba_;
    // A control other than an Image or a Timer changed since the buttons
    // were last placed; a tick moves only Images.
    bool buttonsStale_ = true;
};

} // namespace webbackend
