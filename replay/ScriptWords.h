#pragma once

#include <stdexcept>
#include <string>

// The words of a replay script read as what they stand for, each checked:
// a word that is not what its verb takes stops the whole script with a
// message that quotes it.
namespace scriptWords {

// A malformed line; its message becomes the text after "line N: ".
struct LineError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A word of the script as a message quotes it: whatever a script attached to
// a bug report holds, the message stays one short line of plain text. The
// word is cut after its first 32 characters, and a byte that would not show
// as a character is written as \xNN.
std::string quoted(const std::string& word);

// A whole number from 0 to most, in decimal digits alone.
unsigned long long wholeNumber(const std::string& word, unsigned long long most);
// A number as the script writes it, read to the nearest double, whatever
// the C locale's decimal point. One too large for a double, or too small to
// be anything but 0, is not a number.
double realNumber(const std::string& word);
// A random draw, in [0, 1).
double draw(const std::string& word);
// The game's code of the key that the word names, or the code itself.
int keyCode(const std::string& word);

} // namespace scriptWords
