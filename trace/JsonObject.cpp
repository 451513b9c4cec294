#include "JsonObject.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

JsonObject& JsonObject::add(const std::string& key, double value)
{
    return field(key, number(value));
}

JsonObject& JsonObject::add(const std::string& key, int value)
{
    return field(key, std::to_string(value));
}

JsonObject& JsonObject::add(const std::string& key, bool value)
{
    return field(key, value ? "true" : "false");
}

JsonObject& JsonObject::add(const std::string& key, const std::string& value)
{
    return field(key, string(value));
}

JsonObject& JsonObject::add(const std::string& key, const char* value)
{
    return field(key, string(value));
}

JsonObject& JsonObject::add(const std::string& key, const JsonObject& value)
{
    return field(key, value.text());
}

JsonObject& JsonObject::add(const std::string& key, const std::vector<JsonObject>& values)
{
    std::string array = "[";
    for (const JsonObject& value : values)
        array += (array.size() > 1 ? "," : "") + value.text();
    return field(key, array + "]");
}

JsonObject& JsonObject::addNull(const std::string& key)
{
    return field(key, "null");
}

JsonObject& JsonObject::field(const std::string& key, const std::string& value)
{
    if (!fields_.empty())
        fields_ += ',';
    fields_ += string(key) + ':' + value;
    return *this;
}

namespace {

// A double's shortest decimal: its significant digits, without trailing
// zeros, and the power of ten of the first one.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

bool readsBackAs(const Decimal& d, double value)
{
    std::string text =
        d.digits.substr(0, 1) + "." + d.digits.substr(1) + "e" + std::to_string(d.exponent);
    return std::strtod(text.c_str(), nullptr) == value;
}

// The digits of printf's %e, which rounds correctly on every libc we build on.
Decimal rounded(double value, int precision)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.*e", precision - 1, value);
    Decimal d;
    const char* p = text;
    for (; *p != 'e'; ++p)
        if (*p != '.')
            d.digits += *p;
    d.exponent = std::atoi(p + 1);
    return d;
}

// The next or previous decimal with as many digits.
Decimal stepped(Decimal d, int step)
{
    std::string& s = d.digits;
    int i = static_cast<int>(s.size()) - 1;
    for (; i >= 0; --i) {
        const char last = step > 0 ? '9' : '0';
        if (s[static_cast<std::size_t>(i)] != last) {
            s[static_cast<std::size_t>(i)] =
                static_cast<char>(s[static_cast<std::size_t>(i)] + step);
            break;
        }
        s[static_cast<std::size_t>(i)] = step > 0 ? '0' : '9';
    }
    if (i < 0 && step > 0) {
        s.insert(0, "1");
        s.pop_back();
        ++d.exponent;
    }
    return d;
}

void trimZeros(Decimal& d)
{
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
}

// The p-digit decimal that reads back as the value, if there is one. The
// correctly rounded digits are nearest to it; only where the value's
// neighbours lie at unequal distances (just above a power of two) may the
// next decimal on the far side be the one that reads back.
bool readsBackWith(double value, int precision, Decimal& found)
{
    const Decimal d = rounded(value, precision);
    for (const Decimal& candidate : {d, stepped(d, 1), stepped(d, -1)}) {
        if (candidate.digits[0] != '0' && readsBackAs(candidate, value)) {
            found = candidate;
            return true;
        }
    }
    return false;
}

// The fewest digits that read back as the value. What p digits can say,
// p + 1 can too: the search halves the range of precisions each step.
Decimal shortest(double value)
{
    int least = 1;
    int most = 17; // seventeen digits always read back
    Decimal best = rounded(value, most);
    while (least < most) {
        const int middle = (least + most) / 2;
        Decimal found;
        if (readsBackWith(value, middle, found)) {
            best = found;
            most = middle;
        } else {
            least = middle + 1;
        }
    }
    trimZeros(best);
    return best;
}

std::string scientific(const Decimal& d)
{
    std::string text = d.digits.substr(0, 1);
    if (d.digits.size() > 1)
        text += "." + d.digits.substr(1);
    const int power = std::abs(d.exponent);
    return text + (d.exponent < 0 ? "e-" : "e+") + (power < 10 ? "0" : "") + std::to_string(power);
}

std::string fixed(const Decimal& d, double magnitude)
{
    const auto size = static_cast<int>(d.digits.size());
    if (d.exponent < 0)
        return "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    if (d.exponent + 1 < size)
        return d.digits.substr(0, static_cast<std::size_t>(d.exponent + 1)) + "." +
               d.digits.substr(static_cast<std::size_t>(d.exponent + 1));
    // A whole number is written with all its own digits, not the shortest
    // ones padded with zeros.
    char text[400];
    std::snprintf(text, sizeof text, "%.0f", magnitude);
    return text;
}

} // namespace

std::string JsonObject::number(double value)
{
    // The game's numbers are always finite: enemyx, carx and the rest are
    // sums of whole steps, score and cornertime sums of 0.01. The text is
    // the shortest that reads back as the same double, fixed or with an
    // exponent, whichever is shorter and fixed on a tie.
    const std::string sign = std::signbit(value) ? "-" : "";
    const double magnitude = std::fabs(value);
    if (magnitude == 0)
        return sign + "0";
    const Decimal d = shortest(magnitude);
    const std::string withExponent = scientific(d);
    const std::string plain = fixed(d, magnitude);
    return sign + (plain.size() <= withExponent.size() ? plain : withExponent);
}

std::string JsonObject::string(const std::string& value)
{
    std::string out = "\"";
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c; // UTF-8 passes through: the captions are Japanese
        }
    }
    return out + "\"";
}
