/*
 * Holds a control's place, size and visibility, and reports a change to the owning form, even when
 * the new value equals the old.
 */
#include "platform/forms/Control.h"

#include "platform/forms/Form.h"

namespace platform {

Control::Control(Kind kind, std::string name) : kind_(kind), name_(std::move(name)) {}

void Control::Move(double left, double top)
{
    left_ = left;
    top_ = top;
    changed();
}

void Control::setWidth(double width)
{
    width_ = width;
    changed();
}

void Control::setHeight(double height)
{
    height_ = height;
    changed();
}

void Control::setVisible(bool visible)
{
    visible_ = visible;
    changed();
}

void Control::place(double left, double top, double width, double height)
{
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
}

void Control::changed()
{
    // form_ is null until Form::add sets it; changes made before then are reported to nobody.
    if (form_)
        form_->controlChanged(*this);
}

} // namespace platform
