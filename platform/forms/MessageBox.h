#pragma once

#include <string>

namespace platform {

// The modal message box: a prompt, a single OK button, no icon, and a title.
// show() returns once the player has dismissed it.
class MessageBox {
public:
    virtual ~MessageBox() = default;
    virtual void show(const std::string& prompt, const std::string& title) = 0;
};

} // namespace platform
