#pragma once
// An opponent's tunable strength for one rule set, and the table of them that the stage
// table refers to. The table is a text asset so the strengths can be tuned without a build.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "match/stage_flow_base.h"

namespace darts {

class EnemyManager;

// One opponent's settings for one rule set; field names follow the opponent's own fields.
struct EnemySettings {
    // The rule sets a setting row is written for.
    enum class Variant { ZeroOne = 0, BlackJack21 = 1, BlackJack51 = 2, Num = 3 };

    StageFlowBase::EnemyType enemy = StageFlowBase::EnemyType::Charlie;
    Variant variant = Variant::ZeroOne;
    int minScore = 0;
    int maxScore = 0;
    int missProbability = 0;
    int ProbabilityOver20 = 0;
    int ProbabilityOver40 = 0;
    int ProbabilityOver50 = 0;
    int blackJackTargetScore = 0;
    int ZeroOneProbabilityScore100 = 0;
    int ZeroOneProbabilityScore40 = 0;
    int ZeroOneProbabilityScore20 = 0;

    // Copies the settings onto the opponent; call before its creation step runs the check.
    void ApplyTo(EnemyManager& enemy) const;

    static const char* VariantName(Variant v);
    static std::optional<Variant> ParseVariant(std::string_view name);
    static const char* EnemyTypeName(StageFlowBase::EnemyType e);
    static std::optional<StageFlowBase::EnemyType> ParseEnemyType(std::string_view name);
};

// The per-opponent default settings, read from "opponents/EnemySettings.txt".
class EnemySettingsTable {
public:
    static constexpr const char* DEFAULT_RESOURCE = "opponents/EnemySettings.txt";

    // Parses the table text; bad lines are logged and skipped.
    static EnemySettingsTable Parse(std::string_view text);
    // Loads the table asset; a missing asset is logged and gives an empty table.
    static EnemySettingsTable Load(std::string_view resource = DEFAULT_RESOURCE);

    // The row for an opponent and rule set; when absent, logs and gives a zeroed row (which
    // the opponent's settings check turns into its zero-one fallback).
    EnemySettings Find(StageFlowBase::EnemyType enemy, EnemySettings::Variant variant) const;
    bool Has(StageFlowBase::EnemyType enemy, EnemySettings::Variant variant) const;
    const std::vector<EnemySettings>& Rows() const { return rows; }

private:
    std::vector<EnemySettings> rows;
};

}  // namespace darts
