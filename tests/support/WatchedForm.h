#pragma once

#include "game/Form1.h"

#include <string>

// The game's window, told of every event procedure that starts through the
// form's event entry: the clicks, the tick and the keys. Two running at once,
// or one that runs outside the entry, is a handler re-entered.
class WatchedForm : public Form1 {
public:
    WatchedForm()
    {
        Command1.Click = procedure(&WatchedForm::watched<&Form1::Command1_Click>);
        Command2.Click = procedure(&WatchedForm::watched<&Form1::Command2_Click>);
        Command3.Click = procedure(&WatchedForm::watched<&Form1::Command3_Click>);
        Timer1.Tick = procedure(&WatchedForm::watched<&Form1::Timer1_Timer>);
    }

    void Form_KeyDown(std::int16_t& KeyCode, std::int16_t Shift) override
    {
        Entry entry(*this);
        Form1::Form_KeyDown(KeyCode, Shift);
    }
    void Form_KeyUp(std::int16_t& KeyCode, std::int16_t Shift) override
    {
        Entry entry(*this);
        Form1::Form_KeyUp(KeyCode, Shift);
    }

    // The first fault seen, or empty.
    const std::string& fault() const { return fault_; }

private:
    struct Entry {
        WatchedForm& form;
        explicit Entry(WatchedForm& f) : form(f)
        {
            if (form.running_ > 0)
                form.note("an event procedure started while another was running");
            if (!form.busy())
                form.note("an event procedure ran outside the form's event entry");
            ++form.running_;
        }
        ~Entry() { --form.running_; }
    };

    template <void (Form1::*Procedure)()> void watched()
    {
        Entry entry(*this);
        (this->*Procedure)();
    }

    void note(const char* fault)
    {
        if (fault_.empty())
            fault_ = fault;
    }

    int running_ = 0;
    std::string fault_;
};
