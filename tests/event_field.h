#pragma once
// Reading one field of an event-stream line in tests.
#include <string>

namespace darts::test {

// The value text of "key" in a JSON line as written: "20", "true", "\"player\"", "[1,2]";
// empty when the line has no such field.
inline std::string EventField(const std::string& line, const std::string& key) {
    std::string k = "\"" + key + "\":";
    size_t p = line.find(k);
    if (p == std::string::npos) return {};
    p += k.size();
    size_t e = p;
    if (line[p] == '"') {
        e = line.find('"', p + 1) + 1;
    } else if (line[p] == '[') {
        e = line.find(']', p) + 1;
    } else {
        while (e < line.size() && line[e] != ',' && line[e] != '}') ++e;
    }
    return line.substr(p, e - p);
}

// The same with a string value's quotes taken off.
inline std::string EventString(const std::string& line, const std::string& key) {
    std::string v = EventField(line, key);
    if (v.size() >= 2 && v.front() == '"') return v.substr(1, v.size() - 2);
    return v;
}

}  // namespace darts::test
