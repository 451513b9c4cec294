#include "Numeric.h"

#include <cmath>
#include <cstdio>

namespace platform {

double Int(double x)
{
    return std::floor(x);
}

std::string Str(double x)
{
    char digits[32];
    // Fifteen significant digits, as many as a double always carries.
    std::snprintf(digits, sizeof digits, "%.15g", x == 0 ? 0.0 : x);
    return x < 0 ? std::string(digits) : " " + std::string(digits);
}

} // namespace platform
