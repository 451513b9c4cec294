#pragma once

#include <string>

namespace platform {

class Form;

// An event procedure: a procedure of the form, named as the game names it
// (&Form1::Timer1_Timer). A member function rather than a callable object, so
// that nothing stands between the form's event entry and the procedure.
using EventProcedure = void (Form::*)();

// What every control of a form has: a name as the layout spells it, a place and
// a size in twips within its container, and visibility. A control belongs to
// exactly one form for the form's whole life; every change is reported to the
// form, so that whatever shows the form can follow it.
class Control {
public:
    enum class Kind { PictureBox, Image, CommandButton, Timer };

    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control() = default;

    Kind kind() const { return kind_; }
    const std::string& Name() const { return name_; }
    Form* form() const { return form_; }
    // The PictureBox that holds this control, or null when the form itself does.
    Control* Container() const { return container_; }

    double Left() const { return left_; }
    double Top() const { return top_; }
    double Width() const { return width_; }
    double Height() const { return height_; }
    bool Visible() const { return visible_; }

    void Move(double left, double top);
    void setWidth(double width);
    void setHeight(double height);
    void setVisible(bool visible);

    // Places the control as the layout has it, without reporting a change:
    // only the form's creation does this.
    void place(double left, double top, double width, double height);

protected:
    Control(Kind kind, std::string name);
    void changed();

private:
    friend class Form;
    Kind kind_;
    std::string name_;
    Form* form_ = nullptr;
    Control* container_ = nullptr;
    double left_ = 0;
    double top_ = 0;
    double width_ = 0;
    double height_ = 0;
    bool visible_ = true;
};

} // namespace platform
