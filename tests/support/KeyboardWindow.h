#pragma once

#include "game/Form1.h"
#include "platform/forms/WindowRules.h"
#include "platform/input/KeyCode.h"
#include "platform/input/KeyTable.h"
#include "platform/input/KeyboardFocus.h"
#include "platform/input/WindowInput.h"
#include "tests/support/WatchedBox.h"

#include <string>
#include <utility>
#include <vector>

// The game's window as the page and the replay with no screen keep it: the
// window's input with a KeyboardFocus, and a box that answers OK at once
// after running onOpened. Steps are written as in a replay script, one word
// each: "+left" presses Left, "-left" lets it go, "~left" is its auto-repeat
// and "=left" the release X11 sends before each repeat; "+shift+tab" holds
// Shift with Tab; "click:Command2" clicks a button; "tick" runs one tick.
struct KeyboardWindow {
    Form1 form;
    WatchedBox box;
    platform::WindowRules rules{form};
    platform::KeyboardFocus focus{rules};
    platform::WindowInput input{form};

    explicit KeyboardWindow(const std::uint64_t* seed = nullptr)
    {
        if (seed)
            form.random().fixSeed(*seed);
        form.setMessageBox(&box);
        form.load();
        focus.windowShown();
    }

    platform::WindowInput::Answer step(const std::string& word)
    {
        using Answer = platform::WindowInput::Answer;
        if (word == "tick") {
            form.timer(form.Timer1);
            return {};
        }
        if (word.rfind("click:", 0) == 0) {
            const Answer answer =
                input.click(static_cast<platform::CommandButton&>(*form.control(word.substr(6))));
            focus.follow(answer);
            return answer;
        }
        std::string key = word.substr(1);
        int shift = 0;
        namespace Mask = platform::ShiftMask;
        for (const auto& [name, bit] : {std::pair<std::string, int>{"shift+", Mask::Shift},
                                        {"ctrl+", Mask::Ctrl},
                                        {"alt+", Mask::Alt}})
            if (key.rfind(name, 0) == 0) {
                shift |= bit;
                key = key.substr(name.size());
            }
        const int code = platform::KeyTable::codeOfWord(key);
        const bool down = word[0] == '+' || word[0] == '~';
        const bool repeat = word[0] == '~' || word[0] == '=';
        const Answer answer = down ? input.keyDown(code, shift, repeat, focus.button())
                                   : input.keyUp(code, shift, repeat, focus.button());
        focus.follow(answer);
        return answer;
    }

    // Each step in turn; the answer to the last.
    platform::WindowInput::Answer steps(const std::vector<std::string>& words)
    {
        platform::WindowInput::Answer last;
        for (const std::string& word : words)
            last = step(word);
        return last;
    }

    bool racing() const { return form.Timer1.Interval() != 0; }
};
