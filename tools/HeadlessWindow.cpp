#include "HeadlessWindow.h"

#include "ScriptedMessageBox.h"

using platform::Control;
using Rect = HeadlessWindow::Rect;

namespace {

bool windowed(const Control& control)
{
    return control.kind() == Control::Kind::PictureBox ||
           control.kind() == Control::Kind::CommandButton;
}

} // namespace

HeadlessWindow::HeadlessWindow(platform::Form& form, const platform::TextFace& face,
                               const ScriptedMessageBox& box)
    : form_(form), compositor_(form, face), box_(box)
{
    form_.setLineHeights([this](const platform::PictureBox&) { return compositor_.lineHeight(); });
}

HeadlessWindow::~HeadlessWindow()
{
    form_.setLineHeights(nullptr);
}

void HeadlessWindow::show()
{
    shown_ = true;
    // The tab order runs from the bottom of the stacking order up, the
    // window's own controls before those on a panel.
    const auto& controls = form_.controls();
    for (bool contained : {false, true}) {
        for (auto it = controls.rbegin(); it != controls.rend() && !focused_; ++it) {
            Control& c = **it;
            if ((c.Container() != nullptr) != contained ||
                c.kind() != Control::Kind::CommandButton || !platform::Compositor::showing(c))
                continue;
            auto& button = static_cast<platform::CommandButton&>(c);
            if (button.TabStop())
                focused_ = &button;
        }
    }
}

std::string HeadlessWindow::focus() const
{
    // While the modal box is up, the keyboard is the box's.
    if (box_.isOpen() || !focused_)
        return {};
    return focused_->Name();
}

Rect HeadlessWindow::centre(const Control& control) const
{
    const Rect place = placeOf(control);
    return {(2 * place.x + place.width - 1) / 2, (2 * place.y + place.height - 1) / 2, 1, 1};
}

bool HeadlessWindow::inClientArea(const Rect& pixel) const
{
    return Rect{0, 0, compositor_.width(), compositor_.height()}.contains(pixel);
}

Control* HeadlessWindow::controlAt(const Rect& pixel) const
{
    // A panel passes the point on to whichever of its own controls lies there.
    Control* found = nullptr;
    while (Control* inner = topmostAt(found, pixel))
        found = inner;
    return found;
}

Rect HeadlessWindow::placeOf(const Control& control) const
{
    if (control.kind() == Control::Kind::Image)
        return static_cast<const platform::Image&>(control).pixelBounds();
    return compositor_.place(control);
}

Control* HeadlessWindow::topmostAt(const Control* container, const Rect& pixel) const
{
    for (Control* c : form_.controls())
        if (c->Container() == container && windowed(*c) && c->Visible() &&
            placeOf(*c).contains(pixel))
            return c;
    return nullptr;
}
