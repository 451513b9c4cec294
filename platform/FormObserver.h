#pragma once

namespace platform {

class Control;
class PictureBox;
struct PrintedText;

// Told of every change to a form and its controls, and of every event that
// reached one of the form's procedures. The screen backend is one observer;
// developer tools may add more.
class FormObserver {
public:
    virtual ~FormObserver() = default;
    virtual void controlChanged(Control&) {}
    virtual void controlPrinted(PictureBox&, const PrintedText&) {}
    virtual void formPictureChanged() {}
    // A Timer's event procedure ran to its end.
    virtual void timerRan(Control&) {}
};

} // namespace platform
