// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kavento::web {

// A minimal JSON writer: the browser edition and the native trace print state with it, so
// both sides write byte for byte the same text for the same state.
class Json {
public:
    Json& beginObject();
    Json& endObject();
    Json& beginArray();
    Json& endArray();
    Json& key(std::string_view name);
    Json& value(std::string_view text);
    Json& value(const char* text) { return value(std::string_view(text)); }
    Json& value(const std::string& text) { return value(std::string_view(text)); }
    Json& value(bool flag);
    Json& value(std::int64_t number);
    Json& value(int number) { return value(static_cast<std::int64_t>(number)); }
    Json& value(double number); // shortest text that reads back the same
    Json& null();
    // Inserts text that is already JSON.
    Json& raw(std::string_view json);
    template <typename T> Json& field(std::string_view name, const T& v) { return key(name).value(v); }

    [[nodiscard]] const std::string& text() const { return text_; }

private:
    void separate();
    std::string text_;
    bool needComma_ = false;
};

} // namespace kavento::web
