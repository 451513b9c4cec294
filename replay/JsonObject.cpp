#include "replay/JsonObject.h"

#include <fmt/compile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// A double's shortest decimal: its significant digits, without trailing
// zeros, and the power of ten of the first one.
struct Decimal {
    char digits[17];
    int size = 0;
    int exponent = 0;
};

// The digits of {fmt}'s text, and where its point and exponent put the
// first: "3.95e+03", "0.001", "3950" or "12.5". Its text picks fixed or
// exponent by the exponent alone, and pads a whole number's shortest digits
// with zeros; the trace's text is laid out again from the digits.
Decimal decimalOf(const char* text, const char* end)
{
    Decimal d;
    int wholeDigits = 0;  // before the point
    int leadingZeros = 0; // after the point, before the first digit
    bool point = false;
    const char* p = text;
    for (; p != end && *p != 'e'; ++p) {
        if (*p == '.') {
            point = true;
        } else if (d.size == 0 && *p == '0') {
            leadingZeros += point ? 1 : 0;
        } else {
            d.digits[d.size++] = *p;
            wholeDigits += point ? 0 : 1;
        }
    }
    d.exponent = wholeDigits > 0 ? wholeDigits - 1 : -leadingZeros - 1;
    if (p != end) {
        // e+XX or e-XXX
        const bool negative = p[1] == '-';
        int power = 0;
        for (p += 2; p != end; ++p)
            power = power * 10 + (*p - '0');
        d.exponent += negative ? -power : power;
    }
    while (d.size > 1 && d.digits[d.size - 1] == '0')
        --d.size;
    return d;
}

// Below 2^53 every whole number is a double; below 2^64 one fits std::uint64_t.
constexpr double TwoToThe53 = 9007199254740992.0;
constexpr double TwoToThe64 = 18446744073709551616.0;

int scientificSize(const Decimal& d)
{
    const int power = std::abs(d.exponent);
    return (d.size > 1 ? d.size + 1 : 1) + 2 + (power < 100 ? 2 : 3);
}

void appendScientific(std::string& out, const Decimal& d)
{
    out += d.digits[0];
    if (d.size > 1) {
        out += '.';
        out.append(d.digits + 1, static_cast<std::size_t>(d.size - 1));
    }
    const int power = std::abs(d.exponent);
    out += d.exponent < 0 ? "e-" : "e+";
    if (power < 10)
        out += '0';
    const fmt::format_int digits(power);
    out.append(digits.data(), digits.size());
}

// A whole number with all its own digits, not the shortest ones padded with
// zeros: the double is exactly this integer.
void appendWhole(std::string& out, double magnitude)
{
    if (magnitude < TwoToThe64) {
        const fmt::format_int whole(static_cast<std::uint64_t>(magnitude));
        out.append(whole.data(), whole.size());
        return;
    }
    // Only below 10^23 can a whole number be as short as its exponent form.
    // printf writes such a number's exact digits too, and is in every build
    // already; {fmt}'s fixed-point writer would bring its big-number
    // arithmetic into the page for numbers that a race never reaches.
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%.0f", magnitude);
    out.append(text, static_cast<std::size_t>(length));
}

// Any other double: its shortest digits, {fmt}'s (Dragonbox), laid out as
// the trace writes them.
void appendShortest(std::string& out, double magnitude)
{
    // At most 17 digits, a point and "e-308", or "0.0000" and 17 digits.
    char text[32];
    const Decimal d = decimalOf(text, fmt::format_to(text, FMT_COMPILE("{}"), magnitude));
    const int scientific = scientificSize(d);
    if (d.exponent < 0) {
        // 0.00ddd, unless its exponent form is shorter
        if (1 - d.exponent + d.size > scientific) {
            appendScientific(out, d);
            return;
        }
        out += "0.";
        out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
        out.append(d.digits, static_cast<std::size_t>(d.size));
    } else if (d.exponent + 1 < d.size) {
        // dd.ddd, never longer than its exponent form
        out.append(d.digits, static_cast<std::size_t>(d.exponent + 1));
        out += '.';
        out.append(d.digits + d.exponent + 1, static_cast<std::size_t>(d.size - d.exponent - 1));
    } else if (d.exponent + 1 > scientific) {
        appendScientific(out, d);
    } else {
        appendWhole(out, magnitude);
    }
}

// A whole number below 2^53, as most of the game's numbers are: its
// neighbours are whole too, or nearer, so its shortest digits are its own.
void appendSmallWhole(std::string& out, std::uint64_t whole)
{
    const fmt::format_int text(whole);
    Decimal d;
    d.exponent = static_cast<int>(text.size()) - 1;
    d.size = static_cast<int>(text.size());
    while (d.size > 1 && text.data()[d.size - 1] == '0')
        --d.size;
    // Fixed on a tie: 1e+15 is shorter than 1000000000000000, 123456 is not
    // longer than 1.23456e+05.
    if (d.exponent + 1 <= scientificSize(d)) {
        out.append(text.data(), text.size());
        return;
    }
    std::copy(text.data(), text.data() + d.size, d.digits);
    appendScientific(out, d);
}

void appendNumber(std::string& out, double value)
{
    // The game's numbers are always finite: enemyx, carx and the rest are
    // sums of whole steps, score and cornertime sums of 0.01.
    if (std::signbit(value))
        out += '-';
    const double magnitude = std::fabs(value);
    const auto whole = static_cast<std::uint64_t>(magnitude < TwoToThe53 ? magnitude : 0);
    if (magnitude < TwoToThe53 && static_cast<double>(whole) == magnitude)
        appendSmallWhole(out, whole);
    else
        appendShortest(out, magnitude);
}

// Which bytes a JSON string must escape: the control characters, the quote
// and the backslash. UTF-8 passes through, for the captions are Japanese.
struct Escapes {
    bool needed[256] = {};

    constexpr Escapes()
    {
        for (int byte = 0; byte < 0x20; ++byte)
            needed[byte] = true;
        needed[static_cast<unsigned char>('"')] = true;
        needed[static_cast<unsigned char>('\\')] = true;
    }
};
constexpr Escapes Escape;

void appendString(std::string& out, std::string_view value)
{
    static constexpr char Hex[] = "0123456789abcdef";
    out += '"';
    // Runs of plain characters go in whole.
    std::size_t plain = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const auto byte = static_cast<unsigned char>(value[i]);
        if (!Escape.needed[byte])
            continue;
        out.append(value.data() + plain, i - plain);
        if (byte < 0x20) {
            out += "\\u00";
            out += Hex[byte >> 4];
            out += Hex[byte & 0xf];
        } else {
            out += '\\';
            out += value[i];
        }
        plain = i + 1;
    }
    out.append(value.data() + plain, value.size() - plain);
    out += '"';
}

} // namespace

std::string JsonObject::number(double value)
{
    std::string out;
    appendNumber(out, value);
    return out;
}

std::string JsonObject::string(std::string_view value)
{
    std::string out;
    appendString(out, value);
    return out;
}

JsonObject& JsonObject::add(std::string_view name, double value)
{
    appendNumber(key(name), value);
    return *this;
}

JsonObject& JsonObject::add(std::string_view name, int value)
{
    const fmt::format_int digits(value);
    key(name).append(digits.data(), digits.size());
    return *this;
}

JsonObject& JsonObject::add(std::string_view name, bool value)
{
    key(name) += value ? "true" : "false";
    return *this;
}

JsonObject& JsonObject::add(std::string_view name, const std::string& value)
{
    appendString(key(name), value);
    return *this;
}

JsonObject& JsonObject::add(std::string_view name, const char* value)
{
    appendString(key(name), value);
    return *this;
}

JsonObject& JsonObject::add(std::string_view name, const JsonObject& value)
{
    std::string& out = key(name);
    out += '{';
    out += value.fields_;
    out += '}';
    return *this;
}

JsonObject& JsonObject::add(std::string_view name, const std::vector<JsonObject>& values)
{
    std::string& out = key(name);
    out += '[';
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            out += ',';
        out += '{';
        out += values[i].fields_;
        out += '}';
    }
    out += ']';
    return *this;
}

JsonObject& JsonObject::addNull(std::string_view name)
{
    key(name) += "null";
    return *this;
}

std::string& JsonObject::key(std::string_view name)
{
    if (!fields_.empty())
        fields_ += ',';
    appendString(fields_, name);
    fields_ += ':';
    return fields_;
}
