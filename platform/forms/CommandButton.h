#pragma once

#include "platform/forms/Control.h"

#include <string>

namespace platform {

class CommandButton : public Control {
public:
    explicit CommandButton(std::string name) : Control(Kind::CommandButton, std::move(name)) {}

    const std::string& Caption() const { return caption_; }
    void setCaption(std::string caption) { caption_ = std::move(caption); }

    // The default button is clicked by Enter while it is visible.
    bool Default() const { return default_; }
    void setDefault(bool on) { default_ = on; }

    // Whether the keyboard's focus can move to the button. The game keeps
    // only "START" in the tab order, so that Tab never takes the focus from it.
    bool TabStop() const { return tabStop_; }
    void setTabStop(bool on) { tabStop_ = on; }

    // The button's Click event procedure.
    EventProcedure Click = nullptr;

private:
    std::string caption_;
    bool default_ = false;
    bool tabStop_ = true;
};

} // namespace platform
