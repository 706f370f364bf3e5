/*
 * Turns the argument list into an Options value, or into one error message. ParseOptions starts
 * from the defaults and walks the arguments left to right; the helpers above it convert and check
 * the values that are not plain text. The first bad argument ends the parse, even after --help,
 * and a repeated option keeps its last value. Rules between options are checked after the loop, so
 * their order on the command line does not matter.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/script.h"

namespace darts {

namespace {

// The whole string must be used up: "1.5s" stops at the s and is refused. An empty string leaves
// end on the terminator, so it needs its own test. isfinite refuses "inf", "nan" and an overflow
// such as "1e999". out is written even on failure.
bool ToDouble(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == '\0' && std::isfinite(out);
}

// Digits only: no sign, no spaces, nothing past the largest seed (strtoull would take " -1"
// and wrap it round).
bool ToSeed(const std::string& s, unsigned long long& out) {
    if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos) return false;
    // from_chars reports overflow instead of wrapping: 18446744073709551615 is taken, one more
    // gives an error and leaves out as it was. Leading zeros are accepted, so "007" is 7.
    auto res = std::from_chars(s.data(), s.data() + s.size(), out);
    return res.ec == std::errc() && res.ptr == s.data() + s.size();
}

// An option's value as it goes into a message: control bytes written out.
std::string Shown(const std::string& s) {
    return ScriptPlayer::Printable(s);
}

// "1280x720": two whole numbers of digits only, each in a size a screen can have.
bool ToWindowSize(const std::string& s, int& w, int& h) {
    auto x = s.find('x');
    if (x == std::string::npos) return false;
    auto whole = [](std::string_view t, int& out) {
        // Five digits at most, so the sum stays at or below 99999 and cannot overflow an int.
        // Leading zeros count towards the five: "00720" is 720, "000720" is refused.
        if (t.empty() || t.size() > 5) return false;
        out = 0;
        for (char c : t) {
            if (c < '0' || c > '9') return false;
            out = out * 10 + (c - '0');
        }
        return out >= 16 && out <= 16384;
    };
    // Split at the first x, so "1280x720x2" leaves "720x2" for the height and fails on its x. For
    // "1280x" the second substr starts exactly at the end, which is allowed and gives an empty
    // view. A good width is stored even when the height then fails.
    return whole(std::string_view(s).substr(0, x), w) &&
           whole(std::string_view(s).substr(x + 1), h);
}

}  // namespace

// Written by hand beside the parser: a new option, default or range has to be changed here as well
// as in ParseOptions and Options.
const char* UsageText() {
    return "usage: darts [options]\n"
           "  --headless              run without a window or sound card (tests, CI)\n"
           "  --offscreen             window backend without a display (screenshots)\n"
           "  --scene NAME            start in this scene instead of the first\n"
           "  --list-scenes           print the scene names and exit\n"
           "  --stats, --stats-json   print the player statistics of the data folder as\n"
           "                          text or as one JSON document and exit\n"
           "  --seed N                seed of the random generator (default 1)\n"
           "  --script FILE           play a script of input (see docs/scripts.md)\n"
           "  --events FILE           write the event stream to FILE ('-' for stdout)\n"
           "  --data-dir DIR          where the save files live\n"
           "  --assets DIR            where the game's assets are\n"
           "  --lang ja|en            language instead of the system's\n"
           "  --window-size WxH       the window's (or the headless screen's) size, e.g.\n"
           "                          1920x1080 (default 1280x720)\n"
           "  --max-seconds S         stop after S seconds of game time (exit 0; 3 if the\n"
           "                          script is still waiting)\n"
           "  --fast                  do not wait for real time between frames\n"
           "  --frame-time S          fixed frame time, 0.001 to 1 (default 1/60 s)\n"
           "  --screenshot FILE       write a frame as PNG (with --screenshot-at S or\n"
           "                          --screenshot-on EVENT; --exit-after-screenshot)\n"
           "  --screenshot-delay S    with --screenshot-on: take it S game seconds later\n"
           "  --verbose               information lines of the log on standard error\n"
           "  --help, --version\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and moves i past it; a stays bound to the
        // option's name. On failure error is already set, so callers just return. An empty value
        // counts as missing, which lets an empty string in Options mean "not given". A value is
        // not checked for dashes: "--scene --fast" names a scene "--fast".
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = Shown(a) + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless")
            o.headless = true;
        else if (a == "--offscreen")
            o.offscreen = true;
        else if (a == "--fast")
            o.fast = true;
        else if (a == "--verbose")
            o.verbose = true;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--version")
            o.version = true;
        else if (a == "--stats")
            o.stats = true;
        else if (a == "--stats-json")
            o.statsJson = true;
        else if (a == "--list-scenes")
            o.listScenes = true;
        else if (a == "--exit-after-screenshot")
            o.exitAfterScreenshot = true;
        else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (a == "--script") {
            if (!value(o.script)) return std::nullopt;
        } else if (a == "--events") {
            if (!value(o.events)) return std::nullopt;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--assets") {
            if (!value(o.assets)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--screenshot-on") {
            if (!value(o.screenshotOn)) return std::nullopt;
        } else if (a == "--window-size") {
            if (!value(v)) return std::nullopt;
            if (!ToWindowSize(v, o.windowWidth, o.windowHeight)) {
                error = "--window-size needs WIDTHxHEIGHT in pixels (16 to 16384 each), not \"" +
                        v + "\"";
                return std::nullopt;
            }
        } else if (a == "--lang") {
            if (!value(o.lang)) return std::nullopt;
            if (o.lang != "ja" && o.lang != "en") {
                error = "--lang must be ja or en, not \"" + Shown(o.lang) + "\"";
                return std::nullopt;
            }
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            if (!ToSeed(v, o.seed)) {
                error =
                    "--seed needs a whole number from 0 to 18446744073709551615 in digits "
                    "only, not \"" +
                    Shown(v) + "\"";
                return std::nullopt;
            }
        } else if (a == "--max-seconds" || a == "--frame-time" || a == "--screenshot-at" ||
                   a == "--screenshot-delay") {
            if (!value(v)) return std::nullopt;
            double d;
            // A frame shorter than a millisecond would take a run of any length forever.
            bool frame = a == "--frame-time";
            // Negative numbers are refused here because -1 in maxSeconds and screenshotAt stands
            // for "not given"; zero is a real value for both. The frame time also has a range,
            // with both ends allowed: 0.001 and 1 pass, 0 and 1.5 do not.
            if (!ToDouble(v, d) || d < 0 ||
                (frame && (d < Options::MIN_FRAME_TIME || d > Options::MAX_FRAME_TIME))) {
                error = a + " needs a " +
                        (frame ? "number of seconds from 0.001 to 1"
                               : "non-negative number of seconds") +
                        ", not \"" + Shown(v) + "\"";
                return std::nullopt;
            }
            if (a == "--max-seconds")
                o.maxSeconds = d;
            else if (a == "--frame-time")
                o.frameTime = d;
            else if (a == "--screenshot-delay")
                o.screenshotDelay = d;
            else
                o.screenshotAt = d;
        } else {
            // Stray words end here too, and so does "--seed=5": a value has to be an argument of
            // its own.
            error = "unknown option \"" + Shown(a) + "\" (see --help)";
            return std::nullopt;
        }
    }
    if (o.headless && o.offscreen) {
        error = "--headless and --offscreen exclude each other";
        return std::nullopt;
    }
    // A picture needs a moment to be taken: a time, where 0 counts as given, or an event's name.
    if (!o.screenshot.empty() && o.screenshotAt < 0 && o.screenshotOn.empty()) {
        error = "--screenshot needs --screenshot-at SECONDS or --screenshot-on EVENT";
        return std::nullopt;
    }
    if (!o.screenshot.empty() && o.headless) {
        error = "--screenshot needs the window backend (use --offscreen instead of --headless)";
        return std::nullopt;
    }
    return o;
}

}  // namespace darts
