#pragma once

#include "CommandButton.h"
#include "Control.h"
#include "FormObserver.h"
#include "Image.h"
#include "MessageBox.h"
#include "Picture.h"
#include "PictureBox.h"
#include "RandomSource.h"
#include "Timer.h"

#include <cstdint>
#include <functional>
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

    void addObserver(FormObserver* observer);
    void removeObserver(FormObserver* observer);

    // Events, as the platform delivers them. Each returns whether an event
    // procedure ran; none runs while another is still running.
    bool load();
    // A button pressed by the mouse or the keyboard; one out of sight, as
    // START under the open panel, takes no click.
    bool click(CommandButton& button);
    // Enter: clicks the default button in sight.
    bool pressDefault();
    bool keyDown(int keyCode, int shift);
    bool keyUp(int keyCode, int shift);
    bool timer(Timer& timer);
    // Whether an event procedure is running (or waiting in a message box).
    bool busy() const { return busy_; }

    // For the controls: report a change to whatever shows the form.
    void controlChanged(Control& control);
    void controlPrinted(PictureBox& box, const PrintedText& print);

protected:
    Form(std::string caption, double scaleWidth, double scaleHeight);

    void setIcon(const platform::Picture& icon) { icon_ = icon; }
    void setKeyPreview(bool on) { keyPreview_ = on; }
    // Adds the next control of the stacking order, from the top; container
    // is the PictureBox that holds it, if any.
    void add(Control& control, Control* container = nullptr);

    // The window's own event procedures.
    virtual void Form_Load() {}
    virtual void Form_KeyDown(std::int16_t& KeyCode, std::int16_t Shift);
    virtual void Form_KeyUp(std::int16_t& KeyCode, std::int16_t Shift);

private:
    bool raise(const std::function<void()>& procedure);
    template <class Call> void notify(Call call);

    std::string caption_;
    double scaleWidth_;
    double scaleHeight_;
    bool keyPreview_ = false;
    platform::Picture picture_;
    platform::Picture icon_;
    std::vector<Control*> controls_;
    std::vector<FormObserver*> observers_;
    RandomSource random_;
    MessageBox* messageBox_ = nullptr;
    std::function<double(const PictureBox&)> lineHeight_;
    bool busy_ = false;
};

} // namespace platform
