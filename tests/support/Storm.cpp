/*
 * Plays a seeded random sequence of keys, clicks, ticks and box dismissals against the game's
 * window and checks the game's rules before and after each step. run() starts an event loop, and
 * each step queues its successor before it acts, so the chain carries on even inside the nested
 * loop of a message box that a tick has opened. rulesHold() asks brokenRule() for the first broken
 * rule, then lets countReach() note what the storm has reached. A failure writes the steps so far
 * as a script and ends the storm through finish(), as does running out of steps once no box is
 * open.
 */
#include "tests/support/Storm.h"

#include "platform/input/KeyCode.h"
#include "platform/input/KeyTable.h"
#include "platform/qt/KeyCodes.h"
#include "platform/qt/QtFormWindow.h"
#include "platform/qt/QtMessageBox.h"
#include "tests/support/WatchedForm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QMessageBox>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

// Every key a script can name: by its word where it has one, the steering
// keys first, then by its code every other key the game knows.
std::vector<Storm::Key> everyKey()
{
    using platform::KeyCode::Left;
    using platform::KeyCode::Right;
    std::vector<const platform::KeyTable::Key*> worded, numbered;
    for (const platform::KeyTable::Key& key : platform::KeyTable::keys()) {
        auto& list = key.word.empty() ? numbered : worded;
        // The digits lie on the keyboard twice, with one code.
        if (std::none_of(list.begin(), list.end(),
                         [&](const platform::KeyTable::Key* k) { return k->code == key.code; }))
            list.push_back(&key);
    }
    // Brings Left and Right to indexes 0 and 1, which keyDown() relies on when it picks below 2 to
    // favour the steering keys. The other keys keep the table's order.
    std::stable_partition(worded.begin(), worded.end(), [](const platform::KeyTable::Key* k) {
        return k->code == Left || k->code == Right;
    });
    std::vector<Storm::Key> all;
    for (const platform::KeyTable::Key* key : worded)
        all.push_back({key->word, qtbackend::qtKey(key->code)});
    for (const platform::KeyTable::Key* key : numbered)
        all.push_back({std::to_string(key->code), qtbackend::qtKey(key->code)});
    return all;
}

// Built once and never changed afterwards: down_ holds pointers to these elements, so they must
// stay where they are for as long as a storm runs.
const std::vector<Storm::Key>& keys()
{
    static const std::vector<Storm::Key> all = everyKey();
    return all;
}

QMessageBox* openBox()
{
    return qtbackend::QtMessageBox::open();
}

// Counts among all top-level widgets instead of asking openBox(), which gives a single pointer and
// so could not reveal a second box.
int visibleBoxes()
{
    const auto tops = QApplication::topLevelWidgets();
    return static_cast<int>(std::count_if(tops.begin(), tops.end(), [](QWidget* top) {
        return qobject_cast<QMessageBox*>(top) && top->isVisible();
    }));
}

} // namespace

Storm::Storm(WatchedForm& form, qtbackend::QtFormWindow& window, std::uint64_t seed, long steps)
    : form_(form), window_(window), probe_(window), input_(window), seed_(seed), steps_(steps),
      random_(seed)
{
    // With the window's own timer held back, ticks come from the storm's steps and not from real
    // time, so the seed decides when they fall.
    probe_.holdTimers(true);
}

// Returns the failure report, or an empty string when every rule held. The first step is queued
// before exec() so that the loop has work as soon as it starts; loop_ points to a local, so it is
// good only while this call lasts.
std::string Storm::run()
{
    QEventLoop loop;
    loop_ = &loop;
    post();
    loop.exec();
    return failure_;
}

void Storm::post()
{
    QMetaObject::invokeMethod(
        this, [this] { step(); }, Qt::QueuedConnection);
}

// Can be entered again before an earlier call has returned: a tick that opens the box stays inside
// it while later steps run from the box's loop. The outer call then goes on to its closing check
// after those steps.
void Storm::step()
{
    if (done_ || !rulesHold(true))
        return;
    // With a box still open at the limit the storm goes on: taken_ passes steps_, so further steps
    // only dismiss until the waiting tick can end.
    if (taken_ >= steps_ && !openBox()) {
        finish();
        return;
    }
    // Must come before the action. If a tick blocks in the box, this queued step is what can
    // dismiss it; posted afterwards, it would never be reached.
    post();
    ++taken_;
    if (taken_ > steps_)
        dismiss(); // the storm is over: let the last tick end
    else
        randomStep();
    rulesHold(false);
}

// The roll runs from 0 to 99. With a box open, 0 to 14 dismisses it and 15 to 44 presses a key;
// with none open, all of 0 to 44 presses a key. Ticks take 70 to 99, one time in ten as a burst of
// 20 to 59, otherwise 1 to 6.
void Storm::randomStep()
{
    const int roll = pick(100);
    if (openBox() && roll < 15)
        dismiss();
    else if (roll < 45)
        keyDown();
    else if (roll < 58)
        keyUp();
    else if (roll < 70)
        click();
    else
        tick(pick(10) == 0 ? 20 + pick(40) : 1 + pick(6));
}

void Storm::keyDown()
{
    // The arrows come often, as under a player's fingers.
    const Key& key = keys()[static_cast<std::size_t>(
        pick(3) == 0 ? pick(2) : pick(static_cast<int>(keys().size())))];
    // Only a key already down can repeat. Half the time such a key gets a fresh press instead,
    // which adds a second entry to down_; keyUp() removes every entry with that Qt code.
    const bool repeat = isDown(key.qt) && pick(2) == 0;
    log("keydown " + key.word + (repeat ? " repeat" : ""));
    if (!repeat)
        down_.push_back(&key);
    input_.key(QEvent::KeyPress, key.qt, repeat);
    ++reach_.events;
}

void Storm::keyUp()
{
    // Mostly a key that is down, now and then any other.
    const Key& key = !down_.empty() && pick(4) != 0
                         ? *down_[static_cast<std::size_t>(pick(static_cast<int>(down_.size())))]
                         : keys()[static_cast<std::size_t>(pick(static_cast<int>(keys().size())))];
    log("keyup " + key.word);
    down_.erase(
        std::remove_if(down_.begin(), down_.end(), [&](const Key* k) { return k->qt == key.qt; }),
        down_.end());
    input_.key(QEvent::KeyRelease, key.qt, false);
    ++reach_.events;
}

void Storm::click()
{
    static const char* const buttons[] = {"Command1", "Command2", "Command3"};
    QPoint point;
    if (pick(2) == 0) {
        const char* name = buttons[pick(3)];
        log(std::string("click ") + name);
        point = window_.centre(*form_.control(name));
    } else {
        // Anywhere in the client area, wherever the window shows it.
        const platform::Rect client = platform::WindowRules(form_).clientArea();
        const platform::Point at{pick(client.width), pick(client.height)};
        log("click " + std::to_string(at.x) + " " + std::to_string(at.y));
        point = window_.placement().toWindow(at);
    }
    // A parked control's centre lies below the window, where no click reaches.
    if (window_.rect().contains(point))
        input_.click(point);
    ++reach_.events;
}

void Storm::tick(int count)
{
    log("tick " + std::to_string(count));
    // As the window's timer delivers them; the ones after a tick that ended
    // the game find the timer stopped.
    for (int i = 0; i < count && !done_; ++i) {
        // Read before the tick, since the tick itself may open the box. Only a tick that ran with
        // the box already open breaks the rule.
        const bool boxWasOpen = openBox() != nullptr;
        const bool ran = probe_.tick(form_.Timer1);
        ++reach_.events;
        reach_.ticksRun += ran ? 1 : 0;
        reach_.ticksHeldBack += boxWasOpen ? 1 : 0;
        if (boxWasOpen && ran)
            fail("a tick ran while the GAME OVER box was open");
    }
}

void Storm::dismiss()
{
    if (QMessageBox* box = openBox()) {
        log("dismiss");
        box->button(QMessageBox::Ok)->click();
        ++reach_.events;
    }
}

// Between steps no event procedure runs but the tick that waits in an open
// box; straight after a step that dismissed the box, that tick has yet to end.
bool Storm::rulesHold(bool betweenSteps)
{
    if (done_)
        return false;
    const std::string broken = brokenRule(betweenSteps);
    if (!broken.empty())
        fail(broken + (betweenSteps ? " (before the step)" : " (after the step)"));
    countReach();
    return !done_;
}

// Gives the first rule found broken, or an empty string. It changes nothing and compares with what
// countReach() stored at the previous check.
std::string Storm::brokenRule(bool betweenSteps) const
{
    const Form1& f = form_;
    if (!form_.fault().empty())
        return form_.fault();
    if (!(f.carx >= 0 && f.carx <= Form1::CarRightBound))
        return "carx is " + std::to_string(f.carx);
    if (f.steer != -100 && f.steer != 0 && f.steer != 100)
        return "steer is " + std::to_string(f.steer);
    const int sprite = f.steer < 0   ? Form1::SteeringLeft
                       : f.steer > 0 ? Form1::SteeringRight
                                     : Form1::GoingStraight;
    if (f.mycar[Form1::Body].Picture() != f.mycar[sprite].Picture())
        return "the car's sprite does not match steer " + std::to_string(f.steer);
    const int interval = f.Timer1.Interval();
    if (interval != 0 && interval != 1)
        return "Timer1's Interval is " + std::to_string(interval);
    if (visibleBoxes() > 1)
        return "more than one message box is open";
    const bool boxOpen = openBox() != nullptr;
    if (boxOpen && !f.busy())
        return "the box is open but no tick waits in it";
    if (betweenSteps && !boxOpen && f.busy())
        return "an event procedure is still running between steps";
    // Applies from the second check that sees the box open; the first one lets countReach() store
    // the frame to compare with.
    if (boxOpen && boxWasOpen_ && f.frame != frameAtBox_)
        return "the race moved on while the GAME OVER box was open";
    for (const platform::Control* button : {&f.Command1, &f.Command2})
        if (button->Visible() != (interval == 0))
            return button->Name() + (button->Visible() ? " is shown" : " is hidden") +
                   (interval == 0 ? " with the timer off" : " with the timer on");
    const platform::Control* windowed[] = {&f.Command1, &f.Command2, &f.Picture2};
    // isHidden() tells whether the widget itself was hidden, so it should be the opposite of
    // Visible(); equal values mean that form and screen disagree.
    for (const platform::Control* c : windowed)
        if (window_.widgetFor(*c)->isHidden() == c->Visible())
            return "the screen does not show " + c->Name() + " as the form has it";
    return {};
}

// Counts changes from one check to the next, so a box open over ten checks is one game over. It
// must follow brokenRule(), which needs the old values.
void Storm::countReach()
{
    const Form1& f = form_;
    const bool boxOpen = openBox() != nullptr;
    if (boxOpen && !boxWasOpen_) {
        ++reach_.gameOvers;
        frameAtBox_ = f.frame;
    }
    if (f.Timer1.Interval() != 0 && lastInterval_ == 0)
        ++reach_.gamesStarted;
    if (f.Picture2.Visible() && !panelWasOpen_)
        ++reach_.panelOpened;
    boxWasOpen_ = boxOpen;
    lastInterval_ = f.Timer1.Interval();
    panelWasOpen_ = f.Picture2.Visible();
}

void Storm::fail(const std::string& rule)
{
    const QString file = QDir::temp().filePath(QString("zanvik-storm-seed-%1.script").arg(seed_));
    std::ofstream script(file.toStdString());
    script << "seed " << seed_ << "\n";
    for (const std::string& line : script_)
        script << line << "\n";
    std::ostringstream out;
    out << "seed " << seed_ << ", step " << taken_ << ": " << rule << "\n"
        << "replay the steps so far with: zanvik-replay " << file.toStdString()
        << "\nthe last steps:\n";
    // The report shows at most the last 40 steps: with 100 recorded it starts at index 60. The
    // script file holds them all.
    const std::size_t from = script_.size() > 40 ? script_.size() - 40 : 0;
    for (std::size_t i = from; i < script_.size(); ++i)
        out << "  " << script_[i] << "\n";
    failure_ = out.str();
    finish();
}

void Storm::finish()
{
    // Set before the box is closed, so that a step still queued, or an outer one resuming after
    // its tick, stops at its next check.
    done_ = true;
    // The tick waiting in an open box must end before the storm's loop can.
    if (QMessageBox* box = openBox())
        box->button(QMessageBox::Ok)->click();
    loop_->quit();
}

// The distribution includes both ends, hence below - 1: pick(3) gives 0, 1 or 2. below must be at
// least 1.
int Storm::pick(int below)
{
    return std::uniform_int_distribution<int>(0, below - 1)(random_);
}

bool Storm::isDown(int qtKey) const
{
    return std::any_of(down_.begin(), down_.end(), [&](const Key* k) { return k->qt == qtKey; });
}
