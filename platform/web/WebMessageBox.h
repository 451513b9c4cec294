#pragma once

#include "platform/forms/MessageBox.h"

namespace webbackend {

// The game's modal message box as a dialog of the page. show() waits inside
// the tick that opened it, sleeping a timer period at a time, until the
// player has dismissed the dialog; the page delivers no event meanwhile.
class WebMessageBox : public platform::MessageBox {
public:
    void show(const std::string& prompt, const std::string& title) override;
};

} // namespace webbackend
