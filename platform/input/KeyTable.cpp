/*
 * Builds one table that ties each key's code to its script word and its browser names, and answers
 * lookups by scanning it. keys() builds the table on its first call and hands out the same one
 * from then on, so both lookups work from the same data. The individually named keys come first;
 * digits, letters and function keys follow, computed from the first code of their run.
 */
#include "platform/input/KeyTable.h"

#include "platform/input/KeyCode.h"

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

// The keypad's digits reach the page as 96 to 105 and the game as the digits.
constexpr int BrowserNumpad0 = 96;

std::vector<KeyTable::Key> everyKey()
{
    using namespace KeyCode;
    struct Named {
        std::int16_t code;
        const char* word;
        const char* browserName;
    };
    static const Named named[] = {
        {Backspace, "", "Backspace"},
        {Tab, "tab", "Tab"},
        {Enter, "enter", "Enter"},
        {Shift, "shift", "ShiftLeft"},
        {Ctrl, "ctrl", "ControlLeft"},
        {Alt, "", "AltLeft"},
        {Pause, "", "Pause"},
        {CapsLock, "", "CapsLock"},
        {Escape, "escape", "Escape"},
        {Space, "space", "Space"},
        {PageUp, "", "PageUp"},
        {PageDown, "", "PageDown"},
        {End, "", "End"},
        {Home, "", "Home"},
        {Left, "left", "ArrowLeft"},
        {Up, "up", "ArrowUp"},
        {Right, "right", "ArrowRight"},
        {Down, "down", "ArrowDown"},
        {Insert, "", "Insert"},
        {Delete, "", "Delete"},
    };
    std::vector<KeyTable::Key> keys;
    // The code goes in twice because the browser's number for these keys equals the game's.
    for (const Named& key : named)
        keys.push_back({key.code, key.word, key.browserName, key.code});
    for (int i = 0; i <= Digit9 - Digit0; ++i) {
        const auto code = static_cast<std::int16_t>(Digit0 + i);
        const std::string digit(1, static_cast<char>(code));
        keys.push_back({code, "", "Digit" + digit, code});
        // The keypad's 5 gets code 53, the character '5', with browser code 96 + 5 = 101; the 5 in
        // the row has 53 for both.
        keys.push_back({code, "", "Numpad" + digit, BrowserNumpad0 + i});
    }
    for (int i = 0; i <= Z - A; ++i) {
        const auto code = static_cast<std::int16_t>(A + i);
        const char letter = static_cast<char>(code);
        // The capital gives the code and the browser's name, the lower case the word: 65 yields
        // "a" and "KeyA".
        keys.push_back({code, std::string(1, static_cast<char>(std::tolower(letter))),
                        std::string("Key") + letter, code});
    }
    for (int i = 0; i <= F16 - F1; ++i) {
        const auto code = static_cast<std::int16_t>(F1 + i);
        // The name counts from 1 while i counts from 0: code 112 + 11 = 123 is F12.
        keys.push_back({code, "", "F" + std::to_string(i + 1), code});
    }
    return keys;
}

} // namespace

const std::vector<KeyTable::Key>& KeyTable::keys()
{
    static const std::vector<Key> all = everyKey();
    return all;
}

// Only a single letter is folded to lower case: "A" finds the key of "a", but "Enter" does not
// match "enter" and gives 0.
int KeyTable::codeOfWord(const std::string& word)
{
    // A letter is its key's word in either case.
    const std::string asInTable =
        word.size() == 1 && std::isalpha(static_cast<unsigned char>(word[0]))
            ? std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(word[0]))))
            : word;
    const auto& all = keys();
    const auto found = std::find_if(all.begin(), all.end(), [&](const Key& key) {
        // Without the empty test, an empty argument would match the first key that has no word,
        // Backspace, instead of giving 0.
        return !key.word.empty() && key.word == asInTable;
    });
    return found == all.end() ? 0 : found->code;
}

bool KeyTable::isKeyCode(int code)
{
    const auto& all = keys();
    // Tests the game's code, not the browser's, so the keypad's 101 is no key code here.
    return std::any_of(all.begin(), all.end(), [&](const Key& key) { return key.code == code; });
}

} // namespace platform
