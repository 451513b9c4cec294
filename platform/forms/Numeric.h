#pragma once

#include <string>

namespace platform {

// The integer part of a number: the largest whole number not above it.
double Int(double x);

// The decimal text of a number; a number that is not negative starts with a
// blank where a negative one has its minus sign: Str(12) is " 12".
std::string Str(double x);

} // namespace platform
