#pragma once

#include <string>

// The keys a replay script names, by the game's own key codes (Left arrow 37,
// Right arrow 39, a letter its capital's code...), whatever backend delivers
// them.
namespace keynames {

// The code of a key word ("left", "enter", "a"), or 0 when it names no key.
int codeNamed(const std::string& word);
// Whether a key of the keyboard sends this code.
bool isKeyCode(int code);

} // namespace keynames
