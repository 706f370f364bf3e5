/*
 * Turns a touched tag into points, books them under zero-one or Black Jack and picks the
 * announcement for the landing. The functions keep no state: the caller passes in the running
 * totals and stores the returned booking itself. The tag text feeds several steps, with ScoreOfTag
 * reading its ring and number, TagKey its last two characters and Choose its first six.
 */
#include "darts/board_segments.h"

#include <cstdio>

namespace darts {

namespace {

// "NN" with two digits, 01..20, or -1.
int TwoDigitNumber(std::string_view s) {
    if (s.size() != 2 || s[0] < '0' || s[0] > '9' || s[1] < '0' || s[1] > '9') return -1;
    int n = (s[0] - '0') * 10 + (s[1] - '0');
    return (n >= 1 && n <= BoardSegments::SEGMENT_NUM) ? n : -1;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && s.substr(0, prefix.size()) == prefix;
}

}  // namespace

int BoardSegments::ScoreOfTag(std::string_view tag) {
    // Handled ahead of the rings because 50 is outside 1..20, so the "Score" row would turn it
    // into 0.
    if (tag == "Score50") return BULL_NUM;
    struct Ring {
        std::string_view prefix;
        int factor;
    };
    // The match is anchored at the front, so "DoubleScore07" cannot fall into the "Score" row.
    // "TripleScore19" leaves "19" and gives 19 * 3 = 57.
    static constexpr Ring rings[] = {{"DoubleScore", 2}, {"TripleScore", 3}, {"Score", 1}};
    for (const Ring& r : rings) {
        if (!StartsWith(tag, r.prefix)) continue;
        int n = TwoDigitNumber(tag.substr(r.prefix.size()));
        return n > 0 ? n * r.factor : 0;
    }
    return 0;
}

std::string BoardSegments::TagKey(std::string_view tag) {
    return std::string(tag.size() <= 2 ? tag : tag.substr(tag.size() - 2));
}

std::string BoardSegments::TagPrefix(std::string_view tag) {
    if (tag.size() < size_t(END_TAG_NAME)) return {};
    return std::string(tag.substr(BEGIN_TAG_NAME, END_TAG_NAME));
}

std::array<std::string, 61> BoardSegments::ScoringTags() {
    std::array<std::string, 61> tags;
    size_t i = 0;
    char nn[12];  // room for any int, though n runs 1..20
    for (int n = 1; n <= SEGMENT_NUM; ++n) {
        std::snprintf(nn, sizeof nn, "%02d", n);
        tags[i++] = std::string("Score") + nn;
        tags[i++] = std::string("DoubleScore") + nn;
        tags[i++] = std::string("TripleScore") + nn;
    }
    // Twenty numbers with three tags each have filled slots 0..59, so i is 60, the last slot.
    tags[i] = "Score50";
    return tags;
}

ZeroOneBooking ScoreBook::ZeroOne(int remaining, int roundStart, int score) {
    // Landing exactly on zero is no bust: 40 on 40 leaves 0. A 60 on 40 returns roundStart, which
    // also undoes the turn's earlier darts.
    if (remaining < score) return {roundStart, true};
    return {remaining - score, false};
}

BlackJackBooking ScoreBook::BlackJack(int total, int shownTotal, int score, int maxScore) {
    BlackJackBooking b;
    b.shownTotal = shownTotal + score;
    // Reaching the target exactly is allowed: with maxScore 100 and total 80, a 20 stands and a 21
    // busts.
    if (score != 0 && maxScore >= total + score) {
        b.total = total + score;
        return b;
    }
    b.total = 0;
    b.bust = true;
    return b;
}

bool ScoreBook::IsUsedNumber(std::string_view key, const std::array<std::string, 6>& saved) {
    for (const std::string& s : saved) {
        if (s == key) return true;
    }
    return false;
}

Award AwardRules::Choose(int turnTotal, int shots, int bullCount, int score, std::string_view tag) {
    // The order matters because the rows overlap: 180 also passes the high ton test, and so do
    // three bulls, which total 150.
    if (turnTotal == TON80_NUM && shots == 3) return Award::Ton80;
    if (shots == 3 && bullCount == HAT_TRICK_NUM) return Award::HatTrick;
    if (turnTotal >= HIGH_TON_NUM && shots == 3) return Award::HighTon;
    if (turnTotal >= LOW_TON_MIN_NUM && turnTotal <= LOW_TON_MAX_NUM && shots == 3) {
        return Award::LowTon;
    }
    if (score == BoardSegments::BULL_NUM) return Award::Bull;
    std::string prefix = BoardSegments::TagPrefix(tag);
    if (prefix == "Double") return Award::Double;
    if (prefix == "Triple") return Award::Triple;
    if (score != 0) return Award::CenterScore;
    return Award::Miss;
}

const char* AwardRules::AnimationName(Award a) {
    switch (a) {
        case Award::Ton80:
            return "StartTon80Animation";
        case Award::HatTrick:
            return "StartHatTrickAnimation";
        case Award::HighTon:
            return "StartHighTonAnimation";
        case Award::LowTon:
            return "StartLowTonAnimation";
        case Award::Bull:
            return "StartBullAnimation";
        case Award::Double:
            return "StartDoubleAnimation";
        case Award::Triple:
            return "StartTripleAnimation";
        case Award::CenterScore:
            return "StartCenterScoreAnimation";
        case Award::Miss:
        case Award::Num:
            break;
    }
    return "StartMissAnimation";
}

int AwardRules::Underline(Award a, bool isCenter, int score, int turnTotal) {
    if (!isCenter || score == 0 || IsSpecial(a) || a == Award::CenterScore) return -1;
    // Tons show the whole turn, so 60, 60 and 20 give 140, while a lone double 20 gives 40.
    return IsTon(a) ? turnTotal : score;
}

}  // namespace darts
