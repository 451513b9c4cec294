#pragma once

#include <string>
#include <string_view>
#include <vector>

// One JSON object, written field by field in the order given, so that two
// runs of the same script print the same text.
class JsonObject {
public:
    JsonObject& add(std::string_view key, double value);
    JsonObject& add(std::string_view key, int value);
    JsonObject& add(std::string_view key, bool value);
    JsonObject& add(std::string_view key, const std::string& value);
    JsonObject& add(std::string_view key, const char* value);
    JsonObject& add(std::string_view key, const JsonObject& value);
    JsonObject& add(std::string_view key, const std::vector<JsonObject>& values);
    JsonObject& addNull(std::string_view key);

    std::string text() const { return "{" + fields_ + "}"; }

    // The shortest text that reads back as the very same double: fixed or
    // with an exponent, whichever is shorter and fixed on a tie, a whole
    // number with all its own digits; std::to_chars's shortest form.
    static std::string number(double value);
    static std::string string(std::string_view value);

private:
    // The key and its colon, after a comma if a field came before.
    std::string& key(std::string_view key);

    std::string fields_;
};
