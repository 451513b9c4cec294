/*
 * Forwards key lookups to the platform's key table and keeps no state.
 */
#include "KeyNames.h"

#include "platform/KeyTable.h"

namespace keynames {

int codeNamed(const std::string& word)
{
    return platform::KeyTable::codeOfWord(word);
}

bool isKeyCode(int code)
{
    return platform::KeyTable::isKeyCode(code);
}

} // namespace keynames
