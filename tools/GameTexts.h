#pragma once

#include <set>
#include <string>

// Every text the game prints on its picture boxes, gathered by playing the
// game itself with no screen, as UTF-8: the baked print face is made of
// their characters, so that a text the game learns to print is in the face
// without anyone listing it.
std::set<std::string> gameTexts();

// The characters of those texts, each once.
std::set<char32_t> gameCharacters();
