/*
 * Builds the members of a JSON object as text, in the order of the calls. Each add overload turns
 * its value into JSON text and hands it to field, which appends it to fields_ and returns the
 * object so that calls chain. A repeated key is written again, not replaced.
 */
#include "JsonObject.h"

#include <charconv>
#include <cstdio>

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

// Without this overload a string literal would go to the bool one: pointer to bool is a standard
// conversion and beats building a std::string.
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

std::string JsonObject::number(double value)
{
    // The game's numbers are always finite: enemyx, carx and the rest are
    // sums of whole steps, score and cornertime sums of 0.01.
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, result.ptr);
}

std::string JsonObject::string(const std::string& value)
{
    std::string out = "\"";
    for (const char c : value) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass for control
        // characters below.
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
