#pragma once

#include <iterator>
#include <string>
#include <string_view>
#include <vector>

// JSON text, for the page's script to take a whole table or answer from the
// program in one string, which it reads with JSON.parse.
namespace web {

// `utf8` as a JSON string, quoted, with quotes, backslashes and control
// characters escaped.
std::string jsonString(std::string_view utf8);

std::string jsonArray(const std::vector<std::string>& items);

// Each of `items` made JSON by `toJson`, in an array.
template <typename Items, typename ToJson>
std::string jsonArrayOf(const Items& items, ToJson toJson) {
    std::vector<std::string> made;
    made.reserve(std::size(items));
    for (const auto& item : items) {
        made.push_back(toJson(item));
    }
    return jsonArray(made);
}

// A JSON object, built a member at a time.
class JsonObject {
public:
    JsonObject& text(std::string_view name, std::string_view utf8);
    JsonObject& number(std::string_view name, double value);
    JsonObject& flag(std::string_view name, bool value);
    // A value that is JSON already: an object or an array made here.
    JsonObject& json(std::string_view name, const std::string& value);

    std::string str() const { return "{" + members_ + "}"; }

private:
    std::string members_;
};

} // namespace web
