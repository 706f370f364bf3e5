/*
 * Turns the stored matches into a report and prints it as readable text, in Japanese or English,
 * or as JSON. Loading comes first: FromWithoutMap reads the matches and darts and computes the
 * figures, and From adds aiming advice that needs the score grid. Text and Json only format what
 * was loaded, so neither touches the store. Text puts a dash where a figure has no samples, while
 * Json writes the computed numbers beside their counts.
 */
#include "services/stats_report.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace darts {

// The flag says whether the figure rests on any samples; without them, or for NaN or infinity, a
// dash is printed. Otherwise one decimal is kept: 45.678 becomes "45.7".
std::string StatsReport::Fixed(double v, bool any) {
    if (!any || !std::isfinite(v)) return "-";
    char b[32];
    std::snprintf(b, sizeof b, "%.1f", v);
    return b;
}

StatsReport StatsReport::FromWithoutMap(const ScoreStore& store) {
    StatsReport r;
    r.status = store.StatusLine();
    for (const ScoreStore::StatMatch& m : store.StatMatches()) {
        MatchRecord rec{m, store.StatDarts(m.id, true)};
        // Copied before the record is moved on the next line, which would leave its darts no
        // longer usable here.
        r.playerDarts.insert(r.playerDarts.end(), rec.darts.begin(), rec.darts.end());
        r.matches.push_back(std::move(rec));
    }
    r.all = PlayerStats::Compute(r.matches);
    // With 25 matches this starts at index 5, with 12 at 0. Comparing first matters because an
    // unsigned 12 - 20 would wrap to a huge number. "Last" means the end of the list in the order
    // the store returned it.
    size_t from = r.matches.size() > 20 ? r.matches.size() - 20 : 0;
    r.last20 = PlayerStats::Compute(
        std::vector<MatchRecord>(r.matches.begin() + long(from), r.matches.end()));
    // Sets only the spread and the dart counts, which need no score grid; the other advice fields
    // keep their defaults.
    r.advice.spread = AimAdvisor::Fit(r.playerDarts);
    r.advice.darts = r.advice.spread.darts;
    r.advice.needed = AimAdvisor::kMinDarts;
    return r;
}

StatsReport StatsReport::From(const ScoreStore& store, const ScoreGrid& grid) {
    StatsReport r = FromWithoutMap(store);
    // Replaces the whole advice, including the parts filled in by FromWithoutMap.
    r.advice = AimAdvisor::Advise(grid, r.playerDarts);
    return r;
}

namespace {

// Each ratio is guarded by its own count: a player with darts but no checkout attempts gets an
// average, yet "-% (0 of 0)" for checkouts. The two language branches print the same figures in
// the same order, so a new figure has to be added to both.
void Figures(std::ostringstream& o, const PlayerFigures& f, bool jp) {
    const ZeroOneFigures& z = f.zeroOne;
    const BlackJackFigures& b = f.blackJack;
    bool zd = z.darts > 0;
    if (jp) {
        o << "  ゼロワン: " << z.matches << "試合 " << z.darts << "本\n"
          << "    3ダーツ平均 " << StatsReport::Fixed(z.average, zd) << "  最初の9本 "
          << StatsReport::Fixed(z.firstNine, zd) << "\n"
          << "    チェックアウト " << StatsReport::Fixed(z.checkoutPercent, z.checkoutAttempts > 0)
          << "% (" << z.checkouts << "/" << z.checkoutAttempts << ")  最高フィニッシュ "
          << z.bestFinish << "\n"
          << "    100+ " << z.tons << "  140+ " << z.tons140 << "  180 " << z.tons180 << "\n"
          << "  ブラックジャック: " << b.matches << "試合  勝率 "
          << StatsReport::Fixed(b.winRate, b.matches > 0) << "%  バースト率 "
          << StatsReport::Fixed(b.bustRate, b.darts > 0) << "%  平均ゲームポイント "
          << StatsReport::Fixed(b.averagePoints, b.matches > 0) << "\n";
    } else {
        o << "  zero-one: " << z.matches << " matches, " << z.darts << " darts\n"
          << "    three-dart average " << StatsReport::Fixed(z.average, zd) << ", first nine "
          << StatsReport::Fixed(z.firstNine, zd) << "\n"
          << "    checkout " << StatsReport::Fixed(z.checkoutPercent, z.checkoutAttempts > 0)
          << "% (" << z.checkouts << " of " << z.checkoutAttempts << "), best finish "
          << z.bestFinish << "\n"
          << "    100+ " << z.tons << ", 140+ " << z.tons140 << ", 180 " << z.tons180 << "\n"
          << "  Black Jack: " << b.matches << " matches, win rate "
          << StatsReport::Fixed(b.winRate, b.matches > 0) << "%, bust rate "
          << StatsReport::Fixed(b.bustRate, b.darts > 0) << "%, average game points "
          << StatsReport::Fixed(b.averagePoints, b.matches > 0) << "\n";
    }
}

std::string Escaped(const std::string& s) {
    std::string o;
    for (char c : s) {
        if (c == '"' || c == '\\') o += '\\';
        // The cast matters where char is signed: bytes of UTF-8 text above 0x7F would be negative
        // there and be taken for control characters. As unsigned they pass through unchanged.
        if (static_cast<unsigned char>(c) < 0x20) {
            char b[8];
            std::snprintf(b, sizeof b, "\\u%04x", c);
            o += b;
            continue;
        }
        o += c;
    }
    return o;
}

std::string Num(double v) {
    // JSON has no way to write NaN or infinity, so null keeps the output parseable.
    if (!std::isfinite(v)) return "null";
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", v == 0 ? 0.0 : v);  // never "-0.00"
    return b;
}

// Writes one complete object, braces included, so the caller supplies only the key and the commas
// around it. Rates have no sample guard here; a reader should check the matching count before
// using one.
void FiguresJson(std::ostringstream& o, const PlayerFigures& f) {
    const ZeroOneFigures& z = f.zeroOne;
    const BlackJackFigures& b = f.blackJack;
    o << "{\"zeroOne\":{\"matches\":" << z.matches << ",\"darts\":" << z.darts
      << ",\"average\":" << Num(z.average) << ",\"firstNine\":" << Num(z.firstNine)
      << ",\"checkoutAttempts\":" << z.checkoutAttempts << ",\"checkouts\":" << z.checkouts
      << ",\"checkoutPercent\":" << Num(z.checkoutPercent) << ",\"tons\":" << z.tons
      << ",\"tons140\":" << z.tons140 << ",\"tons180\":" << z.tons180
      << ",\"bestFinish\":" << z.bestFinish << "},\"blackJack\":{\"matches\":" << b.matches
      << ",\"wins\":" << b.wins << ",\"winRate\":" << Num(b.winRate) << ",\"darts\":" << b.darts
      << ",\"busts\":" << b.busts << ",\"bustRate\":" << Num(b.bustRate)
      << ",\"averagePoints\":" << Num(b.averagePoints) << "},\"opponents\":[";
    for (size_t i = 0; i < f.opponents.size(); ++i) {
        const OpponentRecord& r = f.opponents[i];
        // The comma goes before each entry but the first, so the array has no trailing comma and
        // an empty list gives "[]".
        o << (i ? "," : "") << "{\"opponent\":\"" << Escaped(r.opponent)
          << "\",\"played\":" << r.played << ",\"won\":" << r.won << ",\"lost\":" << r.lost
          << ",\"drawn\":" << r.drawn << ",\"retired\":" << r.retired << "}";
    }
    o << "]}";
}

}  // namespace

std::string StatsReport::Text(bool jp) const {
    std::ostringstream o;
    if (!status.empty()) o << status << "\n";
    // With no matches the report ends here, after the status line if there is one, and leaves out
    // the aiming advice.
    if (matches.empty()) {
        o << (jp ? "まだ記録された試合はありません\n" : "no matches recorded yet\n");
        return o.str();
    }
    o << (jp ? "全試合" : "all matches") << " (" << matches.size() << ")\n";
    Figures(o, all, jp);
    // With 20 matches or fewer both sets of figures come from the same matches, so the second
    // block would repeat the first.
    if (matches.size() > 20) {
        o << (jp ? "最近の20試合\n" : "last 20 matches\n");
        Figures(o, last20, jp);
    }
    o << (jp ? "対戦成績\n" : "record against each opponent\n");
    for (const OpponentRecord& r : all.opponents) {
        o << "  " << r.opponent << ": " << r.played << (jp ? "試合 " : " played, ") << r.won
          << (jp ? "勝 " : " won, ") << r.lost << (jp ? "敗 " : " lost, ") << r.drawn
          << (jp ? "分 " : " drawn, ") << r.retired << (jp ? "棄権\n" : " retired\n");
    }
    o << AimAdvisor::Sentence(advice, jp) << "\n";
    return o.str();
}

std::string StatsReport::Json() const {
    std::ostringstream o;
    o << "{\"status\":\"" << Escaped(status) << "\",\"matches\":" << matches.size() << ",\"all\":";
    FiguresJson(o, all);
    // Written even when there are 20 matches or fewer, unlike in the text, so readers can count on
    // the key being present.
    o << ",\"last20\":";
    FiguresJson(o, last20);
    o << ",\"averageByMatch\":[";
    for (size_t i = 0; i < all.averageByMatch.size(); ++i)
        o << (i ? "," : "") << Num(all.averageByMatch[i]);
    const Spread& s = advice.spread;
    o << "],\"aim\":{\"ready\":" << (advice.ready ? "true" : "false")
      << ",\"darts\":" << advice.darts << ",\"needed\":" << advice.needed
      << ",\"spread\":{\"meanX\":" << Num(s.meanX) << ",\"meanY\":" << Num(s.meanY)
      << ",\"sxx\":" << Num(s.sxx) << ",\"sxy\":" << Num(s.sxy) << ",\"syy\":" << Num(s.syy) << "}";
    // The best point and the treble 20 value are present only when the advice is ready. Until
    // then, readers have the darts and needed counts, plus the spread, written above.
    if (advice.ready) {
        o << ",\"best\":{\"x\":" << advice.map.bestX << ",\"y\":" << advice.map.bestY
          << ",\"tag\":\"" << Escaped(advice.bestTag)
          << "\",\"expected\":" << Num(advice.map.bestValue)
          << "},\"treble20\":" << Num(advice.treble20);
    }
    // The sentence is English whatever the system's language. The two closing braces end the aim
    // object and the whole report.
    o << ",\"advice\":\"" << Escaped(AimAdvisor::Sentence(advice, false)) << "\"}}\n";
    return o.str();
}

}  // namespace darts
