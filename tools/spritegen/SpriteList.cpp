/*
 * Turns the text of the sprite list into SpriteDef entries. ParseSpriteList goes through it line
 * by line and remembers the current collection between lines, so the order of lines matters. Words
 * cuts a sprite line up, ExpandPattern turns its name into one or more names with the values
 * chosen for each, and Substitute puts those values into the settings. A bad line adds to the
 * errors and is skipped while the rest is still read, so the returned list can be incomplete and
 * the caller has to look at the errors first.
 */
#include "tools/spritegen/SpriteList.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace spritegen {

namespace {

// Takes the text between the braces: a range if it holds "..", otherwise a comma list. Empty items
// are kept, so "a,,b" gives three values and an empty body gives one empty value.
std::vector<std::string> Alternatives(const std::string& body) {
    std::vector<std::string> out;
    size_t dots = body.find("..");
    if (dots != std::string::npos) {
        std::string a = body.substr(0, dots), b = body.substr(dots + 2);
        int from = std::atoi(a.c_str()), to = std::atoi(b.c_str());
        // The width of the first number sets the zero padding: "01..20" gives 01, 02 and so on to
        // 20, while "8..10" gives 8, 9, 10. A range whose start is above its end gives no values,
        // and so no sprites.
        size_t width = a.size();
        for (int v = from; v <= to; ++v) {
            std::string s = std::to_string(v);
            while (s.size() < width) s = "0" + s;
            out.push_back(s);
        }
        return out;
    }
    std::string cur;
    for (char c : body) {
        if (c == ',') {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

// Splits a line into words; double quotes keep spaces inside one word.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> out;
    std::string cur;
    // `any` says that a word has begun, which an empty `cur` can't tell: a pair of quotes with
    // nothing between them is still a word, while a run of blanks makes none. Quotes may open in
    // the middle of a word, so text="a b" is one word, text=a b.
    bool quoted = false, any = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (any) out.push_back(cur);
            cur.clear();
            any = false;
        } else {
            cur += c;
            any = true;
        }
    }
    if (any) out.push_back(cur);
    return out;
}

// Replaces $1 to $9 with the values chosen by the name pattern. Only one digit is read, so "$12"
// is the first value followed by a 2. A number beyond the chosen values is replaced by nothing,
// and a "$" without such a digit stays as it is.
std::string Substitute(const std::string& v, const std::vector<std::string>& vals) {
    std::string out;
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i] == '$' && i + 1 < v.size() && v[i + 1] >= '1' && v[i + 1] <= '9') {
            size_t idx = size_t(v[i + 1] - '1');
            if (idx < vals.size()) out += vals[idx];
            ++i;
        } else {
            out += v[i];
        }
    }
    return out;
}

bool EndsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

std::string SpriteDef::Arg(const std::string& key, const std::string& fallback) const {
    auto it = args.find(key);
    return it == args.end() ? fallback : it->second;
}

// The fallback is for a missing key only; a value that is present but not a number reads as 0.
float SpriteDef::ArgF(const std::string& key, float fallback) const {
    auto it = args.find(key);
    return it == args.end() ? fallback : float(std::atof(it->second.c_str()));
}

std::vector<std::pair<std::string, std::vector<std::string>>> ExpandPattern(
    const std::string& pattern) {
    size_t open = pattern.find('{');
    size_t close = open == std::string::npos ? open : pattern.find('}', open);
    // Ends the recursion: a pattern without a complete pair of braces is one result, taken
    // literally, with no chosen values.
    if (open == std::string::npos || close == std::string::npos) return {{pattern, {}}};
    std::vector<std::pair<std::string, std::vector<std::string>>> out;
    std::string head = pattern.substr(0, open);
    for (const std::string& alt : Alternatives(pattern.substr(open + 1, close - open - 1))) {
        // Expands the first group here and leaves the rest to the recursive call, so the last
        // group changes fastest: "x_{a,b}_{1..2}" gives x_a_1, x_a_2, x_b_1, x_b_2. This level's
        // value goes in front of those from the rest, which makes $1 the leftmost group.
        for (auto& [rest, vals] : ExpandPattern(pattern.substr(close + 1))) {
            std::vector<std::string> all{alt};
            all.insert(all.end(), vals.begin(), vals.end());
            out.push_back({head + alt + rest, all});
        }
    }
    return out;
}

std::string AtlasName(const SpriteDef& d) {
    return d.lang.empty() ? d.collection : d.collection + "_" + d.lang;
}

bool ReadTextFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

std::vector<SpriteDef> ParseSpriteList(const std::string& text, std::vector<std::string>& errors) {
    std::vector<SpriteDef> out;
    std::string collection;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // The file is read in binary mode, so lines ending in CR LF still carry the CR, which
        // would otherwise stick to the last word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> w = Words(line);
        if (w.empty() || w[0][0] == '#') continue;
        auto fail = [&](const std::string& what) {
            errors.push_back("sprites.txt:" + std::to_string(lineNo) + ": " + what);
        };
        if (w[0] == "collection") {
            if (w.size() != 2)
                fail("expected: collection NAME");
            else
                collection = w[1];
            // A malformed collection line leaves the previous collection in force for the sprites
            // that follow it.
            continue;
        }
        if (collection.empty()) {
            fail("sprite before any collection line");
            continue;
        }
        if (w.size() < 4) {
            fail("expected: NAME W H KIND [key=value ...]");
            continue;
        }
        int sw = std::atoi(w[1].c_str()), sh = std::atoi(w[2].c_str());
        // atoi gives 0 for a word that isn't a number, so this test catches those as well as sizes
        // out of range.
        if (sw <= 0 || sh <= 0 || sw > 2048 || sh > 2048) {
            fail("bad size " + w[1] + "x" + w[2]);
            continue;
        }
        std::map<std::string, std::string> raw;
        bool bad = false;
        for (size_t i = 4; i < w.size(); ++i) {
            size_t eq = w[i].find('=');
            if (eq == std::string::npos || eq == 0) {
                fail("setting without '=': " + w[i]);
                bad = true;
                break;
            }
            // Splits at the first '=', so a value may contain more of them. When a key is repeated
            // on a line, the last one wins.
            raw[w[i].substr(0, eq)] = w[i].substr(eq + 1);
        }
        if (bad) continue;
        for (auto& [name, vals] : ExpandPattern(w[0])) {
            SpriteDef d;
            d.name = name;
            d.collection = collection;
            d.w = sw;
            d.h = sh;
            d.kind = w[3];
            d.line = lineNo;
            // The language must end the name, whereas the side may stand anywhere in it; a name
            // holding both side marks counts as npc.
            if (EndsWith(name, "_jp"))
                d.lang = "jp";
            else if (EndsWith(name, "_en"))
                d.lang = "en";
            if (name.find("_npc") != std::string::npos)
                d.side = "npc";
            else if (name.find("_pc") != std::string::npos)
                d.side = "pc";
            for (auto& [k, v] : raw) {
                std::string value = Substitute(v, vals);
                // The map is sorted, so "text" is handled before "text_jp" and the language's own
                // value then replaces the plain one. Settings for the other language, or for any
                // language when the sprite has none, are dropped.
                if (EndsWith(k, "_jp") || EndsWith(k, "_en")) {
                    if (!d.lang.empty() && EndsWith(k, "_" + d.lang))
                        d.args[k.substr(0, k.size() - 3)] = value;
                } else if (!d.args.count(k)) {
                    d.args[k] = value;
                }
            }
            // Read after the settings are resolved, so a pivot can differ by language or use $1. A
            // single number serves for both axes: "0.5" means 0.5,0.5.
            std::string pivot = d.Arg("pivot");
            if (!pivot.empty()) {
                size_t comma = pivot.find(',');
                d.pivotX = float(std::atof(pivot.substr(0, comma).c_str()));
                d.pivotY = comma == std::string::npos
                               ? d.pivotX
                               : float(std::atof(pivot.substr(comma + 1).c_str()));
            }
            out.push_back(d);
        }
    }
    return out;
}

}  // namespace spritegen
