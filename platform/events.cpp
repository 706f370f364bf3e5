/*
 * Turns each event into one line of JSON and hands it to listeners and an optional output file. An
 * Event writes the frame, clocks and type when constructed, its field methods append to the same
 * string, and its destructor closes the object and passes it to EventStream::Write. If the stream
 * is not wanted at construction, the Event holds no stream and all later calls on it do nothing.
 * The first write error stops file output until the next Open, while listeners keep receiving
 * events.
 */
#include "platform/events.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace darts {

Event::Event(EventStream* stream, std::string_view type)
    : stream_(stream && stream->Wanted() ? stream : nullptr) {
    if (!stream_) return;
    line_.reserve(160);
    line_ += "{\"frame\":";
    line_ += std::to_string(stream_->frame_);
    line_ += ",\"t\":";
    // Clock values keep four decimals: 1.23456 becomes 12345.6, rounds to 12346 and is written as
    // 1.2346.
    EventStream::AppendNumber(line_, std::round(stream_->gameTime_ * 1e4) / 1e4);
    line_ += ",\"rt\":";
    EventStream::AppendNumber(line_, std::round(stream_->realTime_ * 1e4) / 1e4);
    line_ += ",\"type\":";
    EventStream::AppendJsonString(line_, type);
}

// The source loses its stream, so its destructor writes nothing and the line goes out once.
Event::Event(Event&& o) noexcept : stream_(o.stream_), line_(std::move(o.line_)) {
    o.stream_ = nullptr;
}

Event::~Event() {
    if (!stream_) return;
    line_ += '}';
    // The type sits between the fixed prefix and the first field; recover it for listeners.
    auto p = line_.find("\"type\":\"");
    // The 8 skips the characters of "type":" including its opening quote. The first match is the
    // real one, because only numeric fields come before it.
    std::string_view rest = std::string_view(line_).substr(p + 8);
    std::string_view type = rest.substr(0, rest.find('"'));
    stream_->Write(type, line_);
}

void Event::Key(std::string_view key) {
    line_ += ',';
    EventStream::AppendJsonString(line_, key);
    line_ += ':';
}

Event& Event::Str(std::string_view key, std::string_view value) {
    if (!stream_) return *this;
    Key(key);
    EventStream::AppendJsonString(line_, value);
    return *this;
}

Event& Event::Int(std::string_view key, long long value) {
    if (!stream_) return *this;
    Key(key);
    line_ += std::to_string(value);
    return *this;
}

Event& Event::Num(std::string_view key, double value) {
    if (!stream_) return *this;
    Key(key);
    EventStream::AppendNumber(line_, value);
    return *this;
}

Event& Event::Bool(std::string_view key, bool value) {
    if (!stream_) return *this;
    Key(key);
    line_ += value ? "true" : "false";
    return *this;
}

Event& Event::Nums(std::string_view key, std::initializer_list<double> values) {
    if (!stream_) return *this;
    Key(key);
    line_ += '[';
    bool first = true;
    for (double v : values) {
        if (!first) line_ += ',';
        first = false;
        EventStream::AppendNumber(line_, v);
    }
    line_ += ']';
    return *this;
}

// The text goes in verbatim, so the caller must pass one complete JSON value, with its strings
// already escaped.
Event& Event::Raw(std::string_view key, std::string_view json) {
    if (!stream_) return *this;
    Key(key);
    line_ += json;
    return *this;
}

EventStream::~EventStream() {
    Close();
}

bool EventStream::Open(const std::string& path) {
    Close();
    // Cleared after closing the previous output, so an error from that one cannot block writing to
    // the new one.
    writeError_.clear();
    if (path == "-") {
        out_ = stdout;
        // Standard output is only borrowed: Close flushes it but leaves it open.
        ownsFile_ = false;
        return true;
    }
    out_ = std::fopen(path.c_str(), "wb");
    ownsFile_ = out_ != nullptr;
    return out_ != nullptr;
}

// Returns whether no write error has been noted since the last Open, also when nothing is open.
// The file is closed even if the flush before it failed.
bool EventStream::Close() {
    if (out_) {
        if (std::fflush(out_) != 0 || std::ferror(out_)) NoteWriteError();
        if (ownsFile_ && std::fclose(out_) != 0) NoteWriteError();
    }
    out_ = nullptr;
    ownsFile_ = false;
    return writeError_.empty();
}

void EventStream::EndFrame() {
    if (!out_ || !unflushed_) return;
    unflushed_ = false;
    if (std::fflush(out_) != 0) NoteWriteError();
}

void EventStream::NoteWriteError() {
    // Keeps the first failure only. The text must never be empty, since an empty string means no
    // error, hence the fallback when errno is zero.
    if (writeError_.empty()) writeError_ = errno ? std::strerror(errno) : "write failed";
}

void EventStream::AddListener(Listener fn, void* user) {
    if (!fn) return;
    // Removing first keeps each pair of function and user pointer registered once; adding it again
    // moves it to the end of the calling order.
    RemoveListener(fn, user);
    extraListeners_.emplace_back(fn, user);
}

void EventStream::RemoveListener(Listener fn, void* user) {
    std::erase(extraListeners_, std::pair<Listener, void*>(fn, user));
}

void EventStream::Write(std::string_view type, std::string& line) {
    if (listener_) listener_(listenerUser_, type, line);
    // By index: a listener may add or remove listeners while it is called.
    for (size_t i = 0; i < extraListeners_.size(); ++i)
        extraListeners_[i].first(extraListeners_[i].second, type, line);
    if (out_ && writeError_.empty()) {
        // Added only after the listeners have run: they get the line without it, and type may
        // point into this string, whose text can move when it grows.
        line += '\n';
        // Once a line is lost the stream is no record of the run; the rest is not written.
        if (std::fwrite(line.data(), 1, line.size(), out_) != line.size()) NoteWriteError();
        unflushed_ = true;
    }
}

void EventStream::AppendJsonString(std::string& out, std::string_view s) {
    out += '"';
    // Read as unsigned so that bytes from 0x80 up, as in UTF-8 text, pass through unchanged
    // instead of counting as negative and below 0x20.
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

// Expects a finite value. Raises the precision until the text parses back to the same double, then
// returns the shorter of plain and scientific notation, plain on a tie. For 1500 the digits are 15
// and the exponent 3, giving 1500 over 1.5e+03; for 0.00001 it gives 1e-05, five characters
// against seven.
std::string EventStream::ShortestNumberText(double r) {
    char sci[48];
    for (int p = 0; p <= 17; ++p) {
        std::snprintf(sci, sizeof sci, "%.*e", p, r);
        if (std::strtod(sci, nullptr) == r) break;
    }
    std::string s(sci);
    std::string sign;
    if (s[0] == '-') {
        sign = "-";
        s.erase(0, 1);
    }
    size_t e = s.find('e');
    int exp = std::atoi(s.c_str() + e + 1);
    std::string digits;
    for (size_t i = 0; i < e; ++i)
        if (s[i] != '.') digits += s[i];
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string scientific = digits.substr(0, 1);
    if (digits.size() > 1) scientific += "." + digits.substr(1);
    char tail[16];
    std::snprintf(tail, sizeof tail, "e%c%02d", exp < 0 ? '-' : '+', exp < 0 ? -exp : exp);
    scientific += tail;
    std::string fixed;
    // The point falls after exp + 1 digits: 125 with exponent 1 gives 12.5. With too few digits
    // zeros fill up the end, and a negative exponent puts -exp - 1 zeros behind the point.
    int n = int(digits.size());
    if (exp >= 0)
        fixed = exp + 1 >= n
                    ? digits + std::string(size_t(exp + 1 - n), '0')
                    : digits.substr(0, size_t(exp + 1)) + "." + digits.substr(size_t(exp + 1));
    else
        fixed = "0." + std::string(size_t(-exp - 1), '0') + digits;
    return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

void EventStream::AppendNumber(std::string& out, double v) {
    // JSON has no notation for NaN or infinity, so null keeps the line parseable.
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    if (v == 0) v = 0;  // no "-0"
    char buf[64];
    // Six significant decimals keep float noise out of the stream and stay repeatable.
    double r = std::round(v * 1e6) / 1e6;
#ifdef __EMSCRIPTEN__
    (void)buf;
    out += ShortestNumberText(r);
#else
    // Writes the shortest text that reads back as the same double, regardless of locale. It adds
    // no terminating zero, so the end comes from res.ptr.
    auto res = std::to_chars(buf, buf + sizeof buf, r);
    out.append(buf, res.ptr);
#endif
}

}  // namespace darts
