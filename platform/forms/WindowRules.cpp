/*
 * Answers where a form's controls lie, which of them show and which one a pixel or the focus
 * reaches, working each answer out afresh from the form. place() turns twips into client pixels
 * and clip() cuts that to what can show. showing() and covered() combine into inSight(), on which
 * nextFocus() and defaultButton() rely. Searches from the front of form_.controls() take it as
 * topmost first, and tabOrder() walks it from the back.
 */
#include "platform/forms/WindowRules.h"

#include "platform/forms/Form.h"
#include "platform/forms/Twips.h"

#include <algorithm>

namespace platform {

namespace {

// A single border is a sunken edge two pixels deep.
constexpr int SunkenEdge = 2;

bool windowed(const Control& control)
{
    return control.kind() == Control::Kind::PictureBox ||
           control.kind() == Control::Kind::CommandButton;
}

// Of two middle pixels the first, also where a control reaches left of or
// above the client area.
int middle(int first, int length)
{
    // A length of 4 from 10 gives 10 + 3 / 2 = 11, the first of 11 and 12. Halving the length
    // rather than the sum of both ends keeps this true for negative positions, since integer
    // division rounds toward zero.
    return length > 0 ? first + (length - 1) / 2 : first;
}

} // namespace

Rect WindowRules::clientArea() const
{
    return {0, 0, toPixels(form_.ScaleWidth()), toPixels(form_.ScaleHeight())};
}

Rect WindowRules::place(const Control& control) const
{
    if (control.kind() == Control::Kind::Image)
        return static_cast<const Image&>(control).pixelBounds();
    Rect rect{toPixels(control.Left()), toPixels(control.Top()), toPixels(control.Width()),
              toPixels(control.Height())};
    // A contained control's position is relative to its container, so the recursion adds up the
    // offsets and edges of nested panels. The cast relies on every container being a PictureBox.
    if (const Control* container = control.Container()) {
        const Rect outer = place(*container);
        const int edge = border(static_cast<const PictureBox&>(*container));
        rect.x += outer.x + edge;
        rect.y += outer.y + edge;
    }
    return rect;
}

Rect WindowRules::clip(const Control& control) const
{
    Rect clip = place(control).intersected(clientArea());
    for (const Control* c = control.Container(); c; c = c->Container())
        clip = clip.intersected(place(*c));
    return clip;
}

int WindowRules::border(const PictureBox& box)
{
    return box.BorderStyle() == 1 ? SunkenEdge : 0;
}

bool WindowRules::showing(const Control& control)
{
    for (const Control* c = &control; c; c = c->Container())
        if (!c->Visible())
            return false;
    return true;
}

bool WindowRules::covered(const Control& control) const
{
    const Rect rect = clip(control);
    for (const Control* above : form_.controls()) {
        // The list runs from the top down, so once the control itself is reached nothing further
        // on can lie above it.
        if (above == &control)
            return false;
        // The control's own container surrounds it rather than hiding it, so it is passed over.
        // One box must contain the whole clipped rectangle: two that hide it only together do not
        // count.
        if (above->kind() == Control::Kind::PictureBox && above != control.Container() &&
            showing(*above) && clip(*above).contains(rect))
            return true;
    }
    return false;
}

bool WindowRules::inSight(const Control& control) const
{
    return showing(control) && !covered(control);
}

Control* WindowRules::controlAt(Point pixel) const
{
    if (!clientArea().contains(pixel))
        return nullptr;
    Control* found = nullptr;
    // Starts at the window's own surface and goes one container deeper each round, until nothing
    // inside the last hit lies at the pixel.
    while (Control* inner = topmostAt(found, pixel))
        found = inner;
    return found;
}

Control* WindowRules::topmostAt(const Control* container, Point pixel) const
{
    // Considers direct children only, with a null container standing for the form itself.
    for (Control* c : form_.controls())
        if (c->Container() == container && windowed(*c) && c->Visible() &&
            place(*c).contains(pixel))
            return c;
    return nullptr;
}

std::vector<CommandButton*> WindowRules::tabOrder() const
{
    std::vector<CommandButton*> order;
    const auto& controls = form_.controls();
    for (bool contained : {false, true})
        for (auto it = controls.rbegin(); it != controls.rend(); ++it)
            if (((*it)->Container() != nullptr) == contained &&
                (*it)->kind() == Control::Kind::CommandButton &&
                static_cast<CommandButton&>(**it).TabStop())
                order.push_back(static_cast<CommandButton*>(*it));
    return order;
}

CommandButton* WindowRules::firstFocus() const
{
    // Being covered does not rule a button out here, unlike in nextFocus().
    for (CommandButton* button : tabOrder())
        if (showing(*button))
            return button;
    return nullptr;
}

CommandButton* WindowRules::nextFocus(const CommandButton* from, bool back) const
{
    std::vector<CommandButton*> order = tabOrder();
    if (back)
        std::reverse(order.begin(), order.end());
    // Round from the one after the button, or from the first if the button
    // is no tab stop, back to the button itself.
    const auto at = std::find(order.begin(), order.end(), from);
    // With three stops and the button at index 1, start is 2 and the tries run 2, 0, 1, so the
    // button itself comes last.
    const std::size_t start = at == order.end() ? 0 : std::size_t(at - order.begin()) + 1;
    for (std::size_t i = 0; i < order.size(); ++i) {
        CommandButton* next = order[(start + i) % order.size()];
        if (inSight(*next))
            return next;
    }
    return nullptr;
}

CommandButton* WindowRules::defaultButton() const
{
    for (Control* c : form_.controls())
        if (c->kind() == Control::Kind::CommandButton &&
            static_cast<CommandButton&>(*c).Default() && inSight(*c))
            return static_cast<CommandButton*>(c);
    return nullptr;
}

Point WindowRules::centre(const Control& control) const
{
    // Takes the unclipped place, so the pixel can fall outside the client area when the control
    // reaches beyond it.
    const Rect rect = place(control);
    return {middle(rect.x, rect.width), middle(rect.y, rect.height)};
}

} // namespace platform
