#include "KeyNames.h"

#include "platform/KeyCode.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <map>

namespace keynames {

namespace {

// Backspace, Tab, Enter, Shift, Ctrl, Alt, Pause, Caps Lock, Escape, Space,
// Page Up and Down, End, Home, the four arrows, Insert and Delete.
constexpr int Named[] = {8,  9,  13, 16, 17, 18, 19, 20, 27, 32,
                         33, 34, 35, 36, 37, 38, 39, 40, 45, 46};
constexpr int F1 = 112;
constexpr int FunctionKeys = 16;

} // namespace

int codeNamed(const std::string& word)
{
    using namespace platform::KeyCode;
    static const std::map<std::string, int> named = {
        {"left", Left}, {"right", Right}, {"up", Up},       {"down", Down}, {"shift", Shift},
        {"ctrl", Ctrl}, {"enter", Enter}, {"space", Space}, {"tab", Tab},   {"escape", Escape},
    };
    if (auto found = named.find(word); found != named.end())
        return found->second;
    if (word.size() == 1 && std::isalpha(static_cast<unsigned char>(word[0])))
        return std::toupper(static_cast<unsigned char>(word[0]));
    return 0;
}

bool isKeyCode(int code)
{
    return (code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9') ||
           (code >= F1 && code < F1 + FunctionKeys) ||
           std::find(std::begin(Named), std::end(Named), code) != std::end(Named);
}

} // namespace keynames
