#include "platform/forms/Numeric.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace platform {

double Int(double x)
{
    return std::floor(x);
}

std::string Str(double x)
{
    // A blank stands where a negative number's sign would.
    char text[32] = {' '};
    char* const digits = text + 1;
    char* end = digits;
    if (x == std::floor(x) && std::fabs(x) < 1e15) {
        // A whole number of up to fifteen digits reads as its digits: the
        // score, every tick, without the general formatting below.
        end = std::to_chars(digits, text + sizeof text, static_cast<long long>(x)).ptr;
    } else {
        // Fifteen significant digits, as many as a double always carries.
        end += std::snprintf(digits, sizeof text - 1, "%.15g", x);
    }
    return std::string(x < 0 ? digits : text, end);
}

} // namespace platform
