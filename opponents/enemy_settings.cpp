/*
 * Turns a text table of opponent strengths into rows, one for each pair of opponent and rule set,
 * and copies a chosen row onto the opponent. Load reads the asset and hands its text to Parse,
 * which keeps the good lines and logs the bad ones. Find then gives the row whose numbers ApplyTo
 * writes into the opponent's public fields. Names are parsed by comparing them with the strings
 * the name functions return, so reading and printing share one spelling.
 */
#include "opponents/enemy_settings.h"

#include <sstream>

#include "opponents/enemy_manager.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace darts {

using EnemyType = StageFlowBase::EnemyType;

// maxScore is copied as the highest total itself. SettingsCheck later adds 1 to make it an
// exclusive bound, so applying a row after that check would cut off the top value: 60 would then
// draw up to 59.
void EnemySettings::ApplyTo(EnemyManager& e) const {
    e.minScore = minScore;
    e.maxScore = maxScore;
    e.missProbability = missProbability;
    e.ProbabilityOver20 = ProbabilityOver20;
    e.ProbabilityOver40 = ProbabilityOver40;
    e.ProbabilityOver50 = ProbabilityOver50;
    e.blackJackTargetScore = blackJackTargetScore;
    e.ZeroOneProbabilityScore100 = ZeroOneProbabilityScore100;
    e.ZeroOneProbabilityScore40 = ZeroOneProbabilityScore40;
    e.ZeroOneProbabilityScore20 = ZeroOneProbabilityScore20;
}

const char* EnemySettings::VariantName(Variant v) {
    switch (v) {
        case Variant::ZeroOne:
            return "ZeroOne";
        case Variant::BlackJack21:
            return "BlackJack21";
        case Variant::BlackJack51:
            return "BlackJack51";
        case Variant::Num:
            break;
    }
    return "None";
}

std::optional<EnemySettings::Variant> EnemySettings::ParseVariant(std::string_view name) {
    // Counts through the enum values from 0, so they must stay without gaps and Num must stay
    // last.
    for (int i = 0; i < int(Variant::Num); ++i) {
        if (name == VariantName(Variant(i))) return Variant(i);
    }
    return std::nullopt;
}

const char* EnemySettings::EnemyTypeName(EnemyType e) {
    return EnemyManager::EnemyName(e);
}

std::optional<EnemyType> EnemySettings::ParseEnemyType(std::string_view name) {
    // Bunny is the upper bound, so an opponent added after it would not be found.
    for (int i = 0; i <= int(EnemyType::Bunny); ++i) {
        if (name == EnemyTypeName(EnemyType(i))) return EnemyType(i);
    }
    return std::nullopt;
}

EnemySettingsTable EnemySettingsTable::Parse(std::string_view text) {
    EnemySettingsTable table;
    std::istringstream in{std::string(text)};
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string enemy, variant;
        // Blank lines and lines holding just a comment end here without a log entry.
        if (!(words >> enemy)) continue;
        EnemySettings s;
        auto e = EnemySettings::ParseEnemyType(enemy);
        bool ok = e.has_value() && (words >> variant);
        auto v = ok ? EnemySettings::ParseVariant(variant) : std::nullopt;
        ok = ok && v.has_value();
        // This order is the column order of the table; moving an entry would silently load numbers
        // into other fields.
        int* fields[] = {&s.minScore,
                         &s.maxScore,
                         &s.missProbability,
                         &s.ProbabilityOver20,
                         &s.ProbabilityOver40,
                         &s.ProbabilityOver50,
                         &s.blackJackTargetScore,
                         &s.ZeroOneProbabilityScore100,
                         &s.ZeroOneProbabilityScore40,
                         &s.ZeroOneProbabilityScore20};
        for (int* f : fields) ok = ok && static_cast<bool>(words >> *f);
        std::string extra;
        // Catches an eleventh number, and also a fraction in the last column: 12.5 reads as 12 and
        // leaves ".5" behind.
        if (ok && (words >> extra)) ok = false;
        if (!ok) {
            Log::Error("EnemySettingsTable: line " + std::to_string(lineNo) +
                       " is not \"opponent rules\" and ten numbers, skipped: " + line);
            continue;
        }
        s.enemy = *e;
        s.variant = *v;
        if (table.Has(s.enemy, s.variant)) {
            Log::Error("EnemySettingsTable: line " + std::to_string(lineNo) + " repeats " + enemy +
                       " " + variant + ", the first row stays");
            continue;
        }
        table.rows.push_back(s);
    }
    return table;
}

EnemySettingsTable EnemySettingsTable::Load(std::string_view resource) {
    auto text = Resources::LoadText(resource);
    if (!text) {
        Log::Error("EnemySettingsTable: no settings table \"" + std::string(resource) + "\"");
        return {};
    }
    return Parse(*text);
}

bool EnemySettingsTable::Has(EnemyType enemy, EnemySettings::Variant variant) const {
    for (const auto& r : rows) {
        if (r.enemy == enemy && r.variant == variant) return true;
    }
    return false;
}

EnemySettings EnemySettingsTable::Find(EnemyType enemy, EnemySettings::Variant variant) const {
    for (const auto& r : rows) {
        if (r.enemy == enemy && r.variant == variant) return r;
    }
    Log::Error(std::string("EnemySettingsTable: no row for ") +
               EnemySettings::EnemyTypeName(enemy) + " " + EnemySettings::VariantName(variant));
    EnemySettings s;
    s.enemy = enemy;
    s.variant = variant;
    return s;
}

}  // namespace darts
