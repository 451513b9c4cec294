/*
 * Reads the game's current values into JSON without changing them. The race's numbers and the bar
 * text need the form alone, so they are static, while the control listing also asks the window for
 * its place and visibility. That listing starts with the window, then walks the form's controls,
 * giving each the same five geometry and visibility entries before those of its kind.
 */
#include "replay/FormSnapshot.h"

#include "game/Form1.h"
#include "game/RaceFields.h"
#include "platform/forms/Twips.h"

using platform::Control;
using platform::TwipsPerPixel;

namespace {

JsonObject prints(const platform::PrintedText& print)
{
    return JsonObject().add("x", print.x).add("y", print.y).add("text", print.text);
}

// A null picture is still written, as JSON null, so the key is present either way.
void addPicture(JsonObject& entry, const platform::Picture& picture)
{
    if (picture.isNull())
        entry.addNull("picture");
    else
        entry.add("picture", picture.id());
}

} // namespace

// Both are kept by reference and must outlive the snapshot.
FormSnapshot::FormSnapshot(const Form1& form, const ReplayWindow& window)
    : form_(form), window_(window)
{}

JsonObject FormSnapshot::state(const Form1& form)
{
    JsonObject state;
    for (const RaceField& field : RaceFields)
        state.add(field.name, form.*field.member);
    return state.add("interval", form.Timer1.Interval());
}

std::string FormSnapshot::bar(const Form1& form)
{
    const auto& printed = form.Picture1.printed();
    // Before anything is printed the list is empty and has no back(), hence the empty text.
    return printed.empty() ? std::string() : printed.back().text;
}

JsonObject FormSnapshot::controls() const
{
    JsonObject all;
    all.add("Form1", window());
    for (const Control* c : form_.controls())
        all.add(c->Name(), control(*c));
    return all;
}

JsonObject FormSnapshot::window() const
{
    // Where the window lies is the window system's choice; its size is the
    // client area that the layout fixes, whatever frame the system adds.
    JsonObject entry;
    // The window gives its place in pixels; multiplying puts it in twips, the unit of the
    // controls' positions.
    entry.add("left", window_.left() * TwipsPerPixel)
        .add("top", window_.top() * TwipsPerPixel)
        .add("width", form_.ScaleWidth())
        .add("height", form_.ScaleHeight())
        .add("visible", window_.visible());
    addPicture(entry, form_.Picture());
    entry.add("caption", form_.Caption());
    return entry;
}

JsonObject FormSnapshot::control(const Control& c) const
{
    JsonObject entry;
    entry.add("left", c.Left())
        .add("top", c.Top())
        .add("width", c.Width())
        .add("height", c.Height())
        .add("visible", c.Visible());
    // The casts below are unchecked: kind() must agree with the control's real class.
    switch (c.kind()) {
    case Control::Kind::PictureBox: {
        const auto& box = static_cast<const platform::PictureBox&>(c);
        addPicture(entry, box.Picture());
        std::vector<JsonObject> printed;
        for (const platform::PrintedText& print : box.printed())
            printed.push_back(prints(print));
        entry.add("printed", printed);
        break;
    }
    case Control::Kind::Image:
        addPicture(entry, static_cast<const platform::Image&>(c).Picture());
        break;
    case Control::Kind::CommandButton:
        entry.addNull("picture");
        entry.add("caption", static_cast<const platform::CommandButton&>(c).Caption());
        break;
    case Control::Kind::Timer:
        entry.addNull("picture");
        entry.add("interval", static_cast<const platform::Timer&>(c).Interval());
        break;
    }
    return entry;
}
