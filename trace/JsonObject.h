#pragma once

#include <string>
#include <vector>

// One JSON object, written field by field in the order given, so that two
// runs of the same script print the same text.
class JsonObject {
public:
    JsonObject& add(const std::string& key, double value);
    JsonObject& add(const std::string& key, int value);
    JsonObject& add(const std::string& key, bool value);
    JsonObject& add(const std::string& key, const std::string& value);
    JsonObject& add(const std::string& key, const char* value);
    JsonObject& add(const std::string& key, const JsonObject& value);
    JsonObject& add(const std::string& key, const std::vector<JsonObject>& values);
    JsonObject& addNull(const std::string& key);

    std::string text() const { return "{" + fields_ + "}"; }

    // The shortest text that reads back as the very same double.
    static std::string number(double value);
    static std::string string(const std::string& value);

private:
    JsonObject& field(const std::string& key, const std::string& value);

    std::string fields_;
};
