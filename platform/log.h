#pragma once
// The engine's log: information and error lines. Each line also goes to the event stream.
#include <string_view>

namespace darts {

class Log {
public:
    static void Info(std::string_view text);
    static void Error(std::string_view text);
    // Information lines reach standard error only when verbose; errors always do.
    static void SetVerbose(bool verbose);
    static void SetQuiet(bool quiet);  // tests silence expected errors
};

}  // namespace darts
