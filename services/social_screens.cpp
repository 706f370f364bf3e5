/*
 * Fills the leaderboard and achievement screens from the social manager's lists and store, with
 * captions read from per-language text pages. Starting a screen logs its opening and calls the
 * virtual Refresh, which writes the current data into widgets built elsewhere. Paging changes the
 * page number and runs Refresh again, so what is shown is rebuilt from the store rather than
 * adjusted. Widgets are weak handles tested before use, so a layout may lack some of them. Closing
 * logs once and destroys the screen's object.
 */
#include "services/social_screens.h"

#include <cmath>
#include <ctime>
#include <map>
#include <sstream>

#include "core/language_manager.h"
#include "core/sound_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text_mesh.h"
#include "presentation/widgets/number_counter.h"
#include "services/social_manager.h"

namespace darts {

namespace {

// The "key|text" lines of one text page of each language, read once.
const std::map<std::string, std::string>& Captions(std::string_view page, bool japanese) {
    // Slot 0 holds English, slot 1 Japanese; each maps a page name to its captions. Map nodes stay
    // put when other pages are added, so the returned reference stays valid.
    static std::map<std::string, std::map<std::string, std::string>> cache[2];
    int i = japanese ? 1 : 0;
    // The page's entry is made before the file is read, so a missing page is remembered as empty
    // and logged once instead of at each lookup.
    auto [it, fresh] = cache[i].try_emplace(std::string(page));
    if (fresh) {
        std::string file = std::string(japanese ? "Text/jp/" : "Text/en/") + std::string(page);
        auto text = Resources::LoadText(file);
        if (!text) Log::Error("no captions " + file + ": the screens show their keys");
        std::istringstream in(text ? *text : std::string());
        for (std::string line; std::getline(in, line);) {
            // Only the first bar splits: "a|b|c" gives key "a" and text "b|c". A key that appears
            // twice keeps its later text.
            auto bar = line.find('|');
            if (line.empty() || line[0] == '#' || bar == std::string::npos) continue;
            it->second[line.substr(0, bar)] = line.substr(bar + 1);
        }
    }
    return it->second;
}

// A date in the player's own calendar.
std::string DateText(int64_t at, bool japanese) {
    std::time_t t = std::time_t(at);
    std::tm local{};
    localtime_r(&t, &local);
    char out[32];
    std::strftime(out, sizeof out, japanese ? "%Y/%m/%d" : "%Y-%m-%d", &local);
    return out;
}

}  // namespace

std::string SocialCaption(std::string_view key) {
    return ScreenCaption("SocialScreens.txt", key);
}

std::string ScreenCaption(std::string_view page, std::string_view key) {
    // The language is asked for at each call, so a change of language takes effect at the next
    // lookup.
    const auto& c = Captions(page, LanguageManager::SystemIsJapanese());
    auto it = c.find(std::string(key));
    return it == c.end() ? std::string(key) : it->second;
}

// --- SocialScreen ---

void SocialScreen::OnStart() {
    GetEngine().Events().Emit("ui").Str("screen", screenName).Str("what", "open");
    Refresh();
}

void SocialScreen::OnUpdate() {
    // Testing mClosed first keeps a back press after closing from playing the sound again.
    if (mClosed || !GetEngine().GetInput().BackPressed()) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE("Cancel", 1);
    Close();
}

void SocialScreen::Expose(Messages& m) {
    m.Add("Close", &SocialScreen::Close);
}

void SocialScreen::Close() {
    if (mClosed) return;
    // Set before the event and the destruction, so a repeated call, from the button or the back
    // key, does nothing more.
    mClosed = true;
    GetEngine().Events().Emit("ui").Str("screen", screenName).Str("what", "close");
    Destroy(&Object());
}

// --- LeaderboardScreen ---

void LeaderboardScreen::Expose(Messages& m) {
    // The base call keeps "Close" registered next to the paging messages.
    SocialScreen::Expose(m);
    m.Add("NextPage", &LeaderboardScreen::NextPage);
    m.Add("PrevPage", &LeaderboardScreen::PrevPage);
}

void LeaderboardScreen::NextPage() {
    SetPage(mPage + 1);
}

void LeaderboardScreen::PrevPage() {
    SetPage(mPage - 1);
}

void LeaderboardScreen::SetPage(int page) {
    SocialManager* social = SocialManager::Instance();
    // C++ remainders keep the sign of the dividend, hence the added count: with 5 boards, page -1
    // gives -1 + 5 = 4 and page 5 gives 0. Without boards the page is 0, which avoids dividing by
    // zero.
    int count = social ? int(social->leaderboards.size()) : 0;
    // The stages go round: the last one's right arrow leads back to the first.
    mPage = count > 0 ? ((page % count) + count) % count : 0;
    Refresh();
}

void LeaderboardScreen::Refresh() {
    SocialManager* social = SocialManager::Instance();
    // With no board to index, the rows are hidden and a caption explains why; title, header and
    // page number keep what they had.
    if (!social || social->leaderboards.empty()) {
        for (Row& r : rows)
            if (r.root) r.root->SetActive(false);
        if (emptyText) emptyText->SetText(SocialCaption("leaderboard.none"));
        return;
    }
    const bool jp = LanguageManager::SystemIsJapanese();
    // The index relies on SetPage having wrapped mPage, or on its initial 0. Code that shortens
    // the leaderboard list must set the page again before a refresh.
    const LeaderboardInfo& board = social->leaderboards[size_t(mPage)];
    if (stageTitle && size_t(mPage) < stageTitles.size()) stageTitle->SetSprite(stageTitles[mPage]);
    if (stageCaption) stageCaption->SetText(SocialCaption("stage." + board.scene));
    if (valueHeader)
        valueHeader->SetText(SocialCaption(board.zeroOne ? "column.darts" : "column.margin"));
    if (pageText)
        pageText->SetText(std::to_string(mPage + 1) + " / " +
                          std::to_string(social->leaderboards.size()));
    // Asks for no more entries than there are rows. The board's own order decides whether low or
    // high values lead, and the rank shown is just the position in this list plus one.
    auto best = social->Store().Best(board.id, board.Order(), int(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        Row& r = rows[i];
        bool shown = i < best.size();
        if (r.root) r.root->SetActive(shown);
        if (!shown) continue;
        if (r.rank) r.rank->SetNum(int(i + 1));
        // The display stops at 999, so 1200 shows as 999 while the stored score is untouched.
        // Capping before the cast also keeps a huge 64-bit value from being cut to a wrong int.
        if (r.value) r.value->SetNum(int(std::min<int64_t>(best[i].value, 999)));
        if (r.date) r.date->SetText(DateText(best[i].at, jp));
    }
    // Cleared when there are entries, or the caption of an empty board would remain after paging
    // to a filled one.
    if (emptyText) emptyText->SetText(best.empty() ? SocialCaption("leaderboard.empty") : "");
}

// --- AchievementsScreen ---

void AchievementsScreen::Refresh() {
    SocialManager* social = SocialManager::Instance();
    // Counts filled rows, not achievements: one without an identifier on this platform is skipped
    // and leaves no gap in the list.
    size_t shown = 0;
    if (social) {
        for (const AchievementInfo& a : social->achievements) {
            if (shown >= rows.size()) break;
            const std::string& id = a.ID(social->platform);
            if (id.empty()) continue;
            Row& r = rows[shown++];
            double p = social->Store().Progress(id);
            if (r.root) r.root->SetActive(true);
            if (r.title) r.title->SetText(SocialCaption("achievement." + a.name));
            if (r.text) r.text->SetText(SocialCaption("achievement." + a.name + ".text"));
            // Rounded down, so 99.9 reads 99% and 100% appears only together with the gold trophy.
            if (r.percent) r.percent->SetText(std::to_string(int(std::floor(p))) + "%");
            if (r.fill) {
                // The bar scales with the percentage: a full length of 4 at 25 % gives 1. At 0 it
                // is made transparent as well.
                r.fill->SetScale({float(r.fullLength * p / 100.0), 1, 1});
                r.fill->SetAlpha(p > 0 ? 1.0f : 0.0f);
            }
            // Earned trophies shine gold; the rest wait in the dark.
            if (r.trophy)
                r.trophy->SetColor(p >= 100 ? Color::Hex(0xF7C53B) : Color(0.35f, 0.38f, 0.45f, 1));
        }
    }
    // Hides the rows left over; without a social manager that is all of them.
    for (size_t i = shown; i < rows.size(); ++i)
        if (rows[i].root) rows[i].root->SetActive(false);
}

}  // namespace darts
