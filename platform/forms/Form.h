#pragma once

#include "platform/forms/CommandButton.h"
#include "platform/forms/Control.h"
#include "platform/forms/FormObserver.h"
#include "platform/forms/Image.h"
#include "platform/forms/MessageBox.h"
#include "platform/forms/Picture.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/RandomSource.h"
#include "platform/forms/Timer.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A window of the forms runtime: its settings, its controls in stacking order,
// its random source, and the form's event entry, through which every event
// reaches the program. An event procedure runs to its end before the next event is
// delivered: an event that arrives while one is still running (a tick waiting
// in its message box, say) is dropped, not queued.
class Form {
public:
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;
    virtual ~Form() = default;

    const std::string& Caption() const { return caption_; }
    // The client area, in twips.
    double ScaleWidth() const { return scaleWidth_; }
    double ScaleHeight() const { return scaleHeight_; }
    bool KeyPreview() const { return keyPreview_; }

    // The window's background, drawn unscaled from the client area's corner.
    const platform::Picture& Picture() const { return picture_; }
    void setPicture(const platform::Picture& picture);
    const platform::Picture& Icon() const { return icon_; }

    // Every control, top of the stacking order first.
    const std::vector<Control*>& controls() const { return controls_; }
    // The control with that name as the layout spells it ("mycar(4)"), or null.
    Control* control(const std::string& name) const;

    // The runtime's services.
    void Randomize() { random_.Randomize(); }
    double Rnd() { return random_.Rnd(); }
    RandomSource& random() { return random_; }
    void MsgBox(const std::string& prompt, const std::string& title);
    void setMessageBox(MessageBox* box) { messageBox_ = box; }
    // The height of one line of text in a picture box's font, in twips.
    double lineHeight(const PictureBox& box) const;
    void setLineHeights(std::function<double(const PictureBox&)> lineHeight);

    // An observer hears of a change after every observer of an earlier rank,
    // and after those of its own rank that came before it.
    void addObserver(FormObserver* observer, FormObserver::Rank rank,
                     FormObserver::Hears hears = FormObserver::Hears::Everything);
    void removeObserver(FormObserver* observer);

    // Events, as the platform delivers them. Each returns whether an event
    // procedure ran; none runs while another is still running.
    bool load();
    // A button pressed by the mouse or the keyboard; one out of sight, as
    // START under the open panel, takes no click.
    bool click(CommandButton& button);
    // Enter: clicks the default button in sight.
    bool pressDefault();
    // The button a pad's back button clicks, when it is in sight; or null.
    CommandButton* backButton() const { return backButton_; }
    // A key to the window's key procedure, which takes its code by reference
    // and may change it: the code as the procedure left it (0: the window
    // swallowed the key, and it goes no further), or nothing when no
    // procedure ran. repeat marks a key held down and repeating.
    std::optional<std::int16_t> keyDown(int keyCode, int shift, bool repeat = false);
    std::optional<std::int16_t> keyUp(int keyCode, int shift);
    bool timer(Timer& timer);
    // Whether an event procedure is running (or waiting in a message box).
    bool busy() const { return busy_; }
    // Whether a Timer's event procedure is running (or waiting in a message box).
    bool ticking() const { return ticking_; }
    // Whether the message box is up, waiting for the player.
    bool messageBoxOpen() const { return messageBoxOpen_; }

    // For the controls: report a change to whatever shows the form.
    void controlChanged(Control& control);
    void controlPrinted(PictureBox& box, const PrintedText& print);

protected:
    Form(std::string caption, double scaleWidth, double scaleHeight);

    void setIcon(const platform::Picture& icon) { icon_ = icon; }
    void setKeyPreview(bool on) { keyPreview_ = on; }
    void setBackButton(CommandButton& button) { backButton_ = &button; }
    // Adds the next control of the stacking order, from the top; container
    // is the PictureBox that holds it, if any.
    void add(Control& control, Control* container = nullptr);
    // A procedure of the form, derived or not, as an event procedure.
    template <class Procedures> static EventProcedure procedure(void (Procedures::*p)())
    {
        return static_cast<EventProcedure>(p);
    }

    // The window's own event procedures.
    virtual void Form_Load() {}
    virtual void Form_KeyDown(std::int16_t& KeyCode, std::int16_t Shift);
    virtual void Form_KeyUp(std::int16_t& KeyCode, std::int16_t Shift);

private:
    // Every event procedure is called here and nowhere else: no procedure
    // starts while another is running, and a procedure that waits in the
    // message box waits with this call under it. The page's build names this
    // function, the procedures and the box in web/asyncify-only.txt, which its
    // build checks: keep the procedure called straight from here.
    bool callEventProcedure(EventProcedure called);
    // The window's key procedures, with the key that raised them.
    void keyDownProcedure();
    void keyUpProcedure();
    struct Observer;
    // Tells the observers of changes, or of events, in their order.
    template <class Call> void notify(const std::vector<Observer>& observers, Call call);

    struct Key {
        std::int16_t code = 0;
        std::int16_t shift = 0;
    };
    struct Observer {
        FormObserver::Rank rank;
        FormObserver* observer;
    };

    std::string caption_;
    double scaleWidth_;
    double scaleHeight_;
    bool keyPreview_ = false;
    platform::Picture picture_;
    platform::Picture icon_;
    std::vector<Control*> controls_;
    std::vector<Observer> changeObservers_;
    std::vector<Observer> eventObservers_;
    Key key_;
    RandomSource random_;
    MessageBox* messageBox_ = nullptr;
    CommandButton* backButton_ = nullptr;
    std::function<double(const PictureBox&)> lineHeight_;
    bool busy_ = false;
    bool ticking_ = false;
    bool messageBoxOpen_ = false;
};

} // namespace platform
