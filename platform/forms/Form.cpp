/*
 * Runs event procedures one at a time and tells the observers what happened. load, click, keyDown,
 * keyUp and timer go through callEventProcedure, which refuses to start while busy_ is set.
 * Observers hear that a procedure ran after it has returned and busy_ is false again, so one of
 * them can deliver the next event from there. Changes to controls are passed on at once, even in
 * the middle of a procedure.
 */
#include "platform/forms/Form.h"

#include "platform/forms/WindowRules.h"

#include <algorithm>

namespace platform {

namespace {

// Without a screen, text is measured in a 12-pixel line.
constexpr double HeadlessLineHeight = 180;

} // namespace

Form::Form(std::string caption, double scaleWidth, double scaleHeight)
    : caption_(std::move(caption)), scaleWidth_(scaleWidth), scaleHeight_(scaleHeight)
{}

void Form::setPicture(const platform::Picture& picture)
{
    picture_ = picture;
    notify(changeObservers_, [](FormObserver& o) { o.formPictureChanged(); });
}

Control* Form::control(const std::string& name) const
{
    auto found = std::find_if(controls_.begin(), controls_.end(),
                              [&](const Control* c) { return c->Name() == name; });
    return found == controls_.end() ? nullptr : *found;
}

void Form::MsgBox(const std::string& prompt, const std::string& title)
{
    // Observers hear this even when no message box is set, in which case the procedure simply
    // carries on.
    notify(eventObservers_, [](FormObserver& o) { o.messageBoxOpening(); });
    if (!messageBox_)
        return;
    messageBoxOpen_ = true;
    // The destructor clears the flag however show ends, by return or by exception.
    struct Closed {
        bool& open;
        ~Closed() { open = false; }
    } closed{messageBoxOpen_};
    messageBox_->show(prompt, title);
}

double Form::lineHeight(const PictureBox& box) const
{
    return lineHeight_ ? lineHeight_(box) : HeadlessLineHeight;
}

void Form::setLineHeights(std::function<double(const PictureBox&)> lineHeight)
{
    lineHeight_ = std::move(lineHeight);
}

void Form::addObserver(FormObserver* observer, FormObserver::Rank rank, FormObserver::Hears hears)
{
    auto insert = [&](std::vector<Observer>& observers) {
        // Inserting before the first strictly later rank keeps arrival order within a rank: a
        // second Tool joining Race, Tool, Playback lands between Tool and Playback.
        const auto later = std::find_if(observers.begin(), observers.end(),
                                        [rank](const Observer& o) { return o.rank > rank; });
        observers.insert(later, {rank, observer});
    };
    if (hears == FormObserver::Hears::Everything)
        insert(changeObservers_);
    insert(eventObservers_);
}

void Form::removeObserver(FormObserver* observer)
{
    for (std::vector<Observer>* observers : {&changeObservers_, &eventObservers_})
        observers->erase(
            std::remove_if(observers->begin(), observers->end(),
                           [observer](const Observer& o) { return o.observer == observer; }),
            observers->end());
}

bool Form::load()
{
    if (!callEventProcedure(&Form::Form_Load))
        return false;
    notify(eventObservers_, [](FormObserver& o) { o.loadRan(); });
    return true;
}

bool Form::click(CommandButton& button)
{
    // Whatever pressed it, a mouse, Enter or a key to its focus, a button the
    // player cannot see is not clicked.
    if (!WindowRules(*this).inSight(button) || !button.Click || !callEventProcedure(button.Click))
        return false;
    notify(eventObservers_, [&](FormObserver& o) { o.clickRan(button); });
    return true;
}

bool Form::pressDefault()
{
    CommandButton* button = WindowRules(*this).defaultButton();
    return button && click(*button);
}

std::optional<std::int16_t> Form::keyDown(int keyCode, int shift, bool repeat)
{
    // Checked before key_ is written: a running key procedure holds a reference to key_.code,
    // which a second key would otherwise overwrite. Past this test callEventProcedure cannot
    // refuse, so its result is not needed.
    if (!keyPreview_ || busy_)
        return std::nullopt;
    const Key key{static_cast<std::int16_t>(keyCode), static_cast<std::int16_t>(shift)};
    key_ = key;
    callEventProcedure(&Form::keyDownProcedure);
    // Heard with the code the player pressed: the procedure reads that one.
    notify(eventObservers_, [&](FormObserver& o) { o.keyDownRan(key.code, key.shift, repeat); });
    // If the procedure sets code 13 to 0, the caller gets 0 while the observers were told 13.
    return key_.code;
}

std::optional<std::int16_t> Form::keyUp(int keyCode, int shift)
{
    if (!keyPreview_ || busy_)
        return std::nullopt;
    const Key key{static_cast<std::int16_t>(keyCode), static_cast<std::int16_t>(shift)};
    key_ = key;
    callEventProcedure(&Form::keyUpProcedure);
    notify(eventObservers_, [&](FormObserver& o) { o.keyUpRan(key.code, key.shift); });
    return key_.code;
}

void Form::keyDownProcedure()
{
    // The code goes by reference into key_ itself, which is how the procedure's change gets back
    // to keyDown.
    Form_KeyDown(key_.code, key_.shift);
}

void Form::keyUpProcedure()
{
    Form_KeyUp(key_.code, key_.shift);
}

bool Form::timer(Timer& timer)
{
    // An Interval of 0 means the timer is off. Testing busy_ here also keeps a dropped tick from
    // touching ticking_, which may belong to the tick still running.
    if (timer.Interval() == 0 || !timer.Tick || busy_)
        return false;
    ticking_ = true;
    callEventProcedure(timer.Tick);
    ticking_ = false;
    notify(eventObservers_, [&](FormObserver& o) { o.timerRan(timer); });
    return true;
}

void Form::Form_KeyDown(std::int16_t&, std::int16_t) {}

void Form::Form_KeyUp(std::int16_t&, std::int16_t) {}

void Form::controlChanged(Control& control)
{
    notify(changeObservers_, [&](FormObserver& o) { o.controlChanged(control); });
}

void Form::controlPrinted(PictureBox& box, const PrintedText& print)
{
    notify(changeObservers_, [&](FormObserver& o) { o.controlPrinted(box, print); });
}

void Form::add(Control& control, Control* container)
{
    // The form keeps a bare pointer, so the control must stay at its address as long as the form
    // uses it. The order of the calls is the stacking order.
    control.form_ = this;
    control.container_ = container;
    controls_.push_back(&control);
}

bool Form::callEventProcedure(EventProcedure called)
{
    if (busy_)
        return false;
    busy_ = true;
    // Clears busy_ on an exception too; left set, it would block all later events.
    struct Done {
        bool& busy;
        ~Done() { busy = false; }
    } done{busy_};
    (this->*called)();
    return true;
}

// An observer must not add or remove observers while being told, since the loop walks the list
// itself.
template <class Call> void Form::notify(const std::vector<Observer>& observers, Call call)
{
    for (const Observer& o : observers)
        call(*o.observer);
}

} // namespace platform
