/*
 * Sends each line to the current engine's event stream, if there is an engine, and then to
 * standard error as two process-wide flags allow.
 */
#include "platform/log.h"

#include <cstdio>

#include "platform/engine.h"

namespace darts {

namespace {
bool gVerbose = false;
bool gQuiet = false;

void Write(const char* level, std::string_view text) {
    if (Engine* e = Engine::Current())
        e->Events().Emit("log").Str("level", level).Str("text", text);
}
}  // namespace

void Log::Info(std::string_view text) {
    Write("info", text);
    // The precision bounds the read, because a string_view need not end in a null.
    if (gVerbose && !gQuiet) std::fprintf(stderr, "%.*s\n", int(text.size()), text.data());
}

void Log::Error(std::string_view text) {
    Write("error", text);
    if (!gQuiet) std::fprintf(stderr, "error: %.*s\n", int(text.size()), text.data());
}

void Log::SetVerbose(bool verbose) {
    gVerbose = verbose;
}
void Log::SetQuiet(bool quiet) {
    gQuiet = quiet;
}

}  // namespace darts
