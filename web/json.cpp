/*
 * Builds JSON text by joining strings: jsonString quotes and escapes a text, jsonArray joins items
 * that are JSON already, and JsonObject gathers "name":value members that str() wraps in braces.
 */
#include "json.h"

#include <array>
#include <cmath>

namespace web {

std::string jsonString(std::string_view utf8) {
    constexpr std::string_view Hex = "0123456789abcdef";
    std::string quoted = "\"";
    quoted.reserve(utf8.size() + 2);
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20) {
            quoted += "\\u00";
            quoted += Hex[byte >> 4U];
            quoted += Hex[byte & 15U];
        } else {
            // Bytes from 0x80 up pass through unchanged, so multi-byte UTF-8 characters stay
            // whole.
            quoted += c; // UTF-8 as it is
        }
    }
    return quoted + '"';
}

std::string jsonArray(const std::vector<std::string>& items) {
    std::string array = "[";
    for (const std::string& item : items) {
        array += (array.size() > 1 ? "," : "") + item;
    }
    return array + "]";
}

JsonObject& JsonObject::json(std::string_view name, const std::string& value) {
    // Members are appended in call order; a name given twice is written twice.
    members_ += (members_.empty() ? "" : ",") + jsonString(name) + ":" + value;
    return *this;
}

JsonObject& JsonObject::text(std::string_view name, std::string_view utf8) {
    return json(name, jsonString(utf8));
}

// Whole numbers as such, the others with six decimals.
JsonObject& JsonObject::number(std::string_view name, double value) {
    // The bound keeps the cast within long long: 550 is written "550", 0.5 as "0.500000".
    const bool whole = std::trunc(value) == value && std::abs(value) < 1e15;
    return json(name,
                whole ? std::to_string(static_cast<long long>(value)) : std::to_string(value));
}

JsonObject& JsonObject::flag(std::string_view name, bool value) {
    return json(name, value ? "true" : "false");
}

} // namespace web
