#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Every key the game has a code for (KeyCode), with the names the others
// know it by: the word a replay script names it with, and the browser's
// names for it. The desktop's and the page's keys, and the replay's words,
// all come from here.
class KeyTable {
public:
    struct Key {
        std::int16_t code;
        // The replay script's word for the key, or empty: a script gives
        // such a key by its code.
        std::string word;
        // The browser's KeyboardEvent.code: the key's place on a US keyboard.
        std::string browserName;
        // The browser's KeyboardEvent.keyCode, which the page reads: the
        // game's own code, but for the keypad's digits.
        int browserKeyCode;
    };

    // Every key, once for each place on the keyboard: the digits twice, in
    // their row and on the keypad.
    static const std::vector<Key>& keys();
    // The code of a script's key word ("left", "enter", a letter in either
    // case), or 0 when it names no key.
    static int codeOfWord(const std::string& word);
    // Whether a key sends this code.
    static bool isKeyCode(int code);
};

} // namespace platform
