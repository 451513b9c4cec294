#pragma once

#include "platform/forms/Form.h"
#include "platform/forms/FormObserver.h"
#include "platform/forms/WindowRules.h"
#include "platform/input/KeyboardFocus.h"
#include "platform/input/WindowInput.h"
#include "platform/painter/TextFace.h"
#include "replay/ReplayWindow.h"

class ScriptedMessageBox;

// The game's window where there is no screen: it follows the window's rules
// for where a click goes and which button has the focus, and measures its
// printed lines in the face it is given (the page's, baked). Nothing is drawn,
// but a text with a character the face has no glyph for stops the program:
// the page would print nothing there.
class HeadlessWindow : public ReplayWindow, private platform::FormObserver {
public:
    HeadlessWindow(platform::Form& form, const platform::TextFace& face,
                   const ScriptedMessageBox& box);
    ~HeadlessWindow() override;
    HeadlessWindow(const HeadlessWindow&) = delete;
    HeadlessWindow& operator=(const HeadlessWindow&) = delete;

    // The window shows: the first tab stop takes the focus.
    void show();

    int left() const override { return 0; }
    int top() const override { return 0; }
    bool visible() const override { return shown_; }
    std::string focus() const override;

    const platform::WindowRules& rules() const { return rules_; }
    platform::CommandButton* focused() const { return focus_.button(); }
    // Where the script's keys and clicks come in: the answer's focus move
    // is made here, and the rest is the caller's.
    platform::WindowInput::Answer key(bool down, int keyCode, int shift, bool repeat);
    void click(platform::CommandButton& button);
    platform::WindowInput& input() { return input_; }

private:
    void controlPrinted(platform::PictureBox& box, const platform::PrintedText& print) override;

    platform::Form& form_;
    const platform::TextFace& face_;
    const platform::WindowRules rules_;
    const ScriptedMessageBox& box_;
    platform::KeyboardFocus focus_{rules_};
    platform::WindowInput input_;
    bool shown_ = false;
};
