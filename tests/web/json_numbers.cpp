// Writes each double given on standard input, as the 16 hex digits of its
// bits, one a line, the way the replay's trace writes numbers.
#include "replay/JsonObject.h"

#include <cstdint>
#include <cstring>
#include <iostream>
#include <string>

int main()
{
    std::ios::sync_with_stdio(false);
    for (std::string line; std::getline(std::cin, line);) {
        const std::uint64_t bits = std::stoull(line, nullptr, 16);
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        std::cout << JsonObject::number(value) << '\n';
    }
}
