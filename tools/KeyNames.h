#pragma once

#include <string>

// The keys a replay script names, by the game's own key codes, whatever
// backend delivers them: the words and codes of the game's key table.
namespace keynames {

// The code of a key word ("left", "enter", "a"), or 0 when it names no key.
int codeNamed(const std::string& word);
// Whether a key of the keyboard sends this code.
bool isKeyCode(int code);

} // namespace keynames
