// SPDX-License-Identifier: GPL-3.0-or-later
#include "Json.h"

#include <cstdio>

namespace kavento::web {

// Builds JSON text by appending to one string, with a single flag deciding where commas go. Values
// and opening brackets first pass through separate(), which writes a comma if something precedes
// them at this level; opening brackets and keys clear the flag, closing brackets set it. Nesting
// is not checked: the caller has to balance begin and end calls and give each member a key.
void Json::separate() {
    if (needComma_) {
        text_ += ',';
    }
    needComma_ = true;
}

Json& Json::beginObject() {
    separate();
    text_ += '{';
    needComma_ = false;
    return *this;
}

Json& Json::endObject() {
    text_ += '}';
    needComma_ = true;
    return *this;
}

Json& Json::beginArray() {
    separate();
    text_ += '[';
    needComma_ = false;
    return *this;
}

Json& Json::endArray() {
    text_ += ']';
    needComma_ = true;
    return *this;
}

Json& Json::key(std::string_view name) {
    // Written as a string value, the key gets its comma and escaping; clearing the flag afterwards
    // lets its value follow the colon directly.
    value(name);
    text_ += ':';
    needComma_ = false;
    return *this;
}

Json& Json::value(std::string_view s) {
    separate();
    text_ += '"';
    for (const char c : s) {
        switch (c) {
        case '"':
            text_ += "\\\"";
            break;
        case '\\':
            text_ += "\\\\";
            break;
        case '\n':
            text_ += "\\n";
            break;
        default:
            // The cast keeps UTF-8 bytes from 0x80 up from counting as negative, and so as control
            // characters, where char is signed.
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                text_ += escaped;
            } else {
                text_ += c; // UTF-8 passes as it is
            }
        }
    }
    text_ += '"';
    return *this;
}

Json& Json::value(bool flag) {
    separate();
    text_ += flag ? "true" : "false";
    return *this;
}

Json& Json::value(std::int64_t number) {
    separate();
    text_ += std::to_string(number);
    return *this;
}

Json& Json::value(double number) {
    separate();
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.17g", number);
    text_ += buffer;
    return *this;
}

Json& Json::null() {
    separate();
    text_ += "null";
    return *this;
}

Json& Json::raw(std::string_view json) {
    separate();
    text_ += json;
    return *this;
}

} // namespace kavento::web
