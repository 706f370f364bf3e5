#pragma once
// The computer opponent: plans every dart as a target name (an aim point under "TargetList"),
// runs each character's events under both rule sets and speaks through its windows. A scene or
// test may hand in a script of aim names instead, which then replaces the planned names.
#include <array>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton.h"
#include "match/stage_flow_base.h"

namespace darts {

class EnemyManager : public Singleton<EnemyManager> {
public:
    enum class CPUSelect { Charlie = 0, Bob = 1, Sarah = 2, Steve = 3, Bartender = 4, Bunny = 5 };
    using EnemyType = StageFlowBase::EnemyType;

    static constexpr int MAX_SCORE_DIVISION = 3;
    static constexpr int SETTING_MAX_SCORE = 150;
    static constexpr int SETTING_MIN_SCORE = 3;
    static constexpr int MAX_PERCENTAGE = 101;
    static constexpr int MAX_ENEMY_SHOT_NUM = 3;
    static constexpr int TARGET_NAME_NUM = 91;

    // Every aim-point name a scene provides, and the scores no single dart can make (all of
    // them from 0 to 60, then their parts above 20, 40 and 50).
    static const std::array<std::string, TARGET_NAME_NUM>& TargetName();
    static const std::vector<int> BlankList;
    static const std::vector<int> BlankList20over;
    static const std::vector<int> BlankList40over;
    static const std::vector<int> BlankList50over;

    // --- Scene settings (zero unless the scene or the settings table sets them) ---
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
    // Seconds the message windows' fall motion takes before their closing wait (scene content).
    float messageWindowMotionTime = 1.0f;

    // --- Working state ---
    std::string targetName;
    int oneRoundSumScore = 0;
    std::array<int, MAX_SCORE_DIVISION> score{};
    EnemyType enemyName = EnemyType::Charlie;
    int ExerciseScoreSave = 0;
    int SaveScore = 0;
    bool isExercise = false;
    bool isSteaveMissZeroOne = false;
    bool isSteaveMissBlackJack = false;
    int randomRoundZeroOne3 = 0;
    int randomRoundZeroOne4 = 0;
    std::array<int, 3> randomRound3{};
    std::array<int, 4> randomRound4{};
    std::array<int, 5> randomRound5{};
    std::array<int, 3> randomRoundBlackJack3{1, 2, 3};

    // --- Engine callbacks ---
    void OnCreate() override;
    void OnStart() override;

    // The aim-point names the opponent's darts take, in throwing order; a non-empty script
    // replaces the planned names until it runs out (then "miss1"), an empty one ends it.
    void SetScriptedTargets(std::vector<std::string> names);

    // --- Start-up ---
    // Validates minScore and maxScore (zero-one falls back to a small range) and makes
    // maxScore an exclusive bound.
    void SettingsCheck();
    // Draws the distinct event rounds randomRound3, randomRound4 and randomRound5.
    void ShuffleRandomRound();

    // --- Target names ---
    // The name a planned score is thrown at: doubles and trebles above 20, mostly the inner
    // single below.
    std::string ScoreTargetName(int v);
    // With probabilityOver percent, replaces targetName by a score from minRandom to
    // maxRandom - 1 that is not blank.
    void ShuffleOverScore(int minRandom, int maxRandom, int probabilityOver,
                          const std::vector<int>& blankList);
    // A name without an aim point becomes "5_in".
    void TargetNameErrorCheck();
    static bool IsTargetName(std::string_view name);
    static bool IsBlank(int v, const std::vector<int>& list = BlankList);

    // --- The throwing pipeline, both rule sets ---
    // The aim-point name (a child of "TargetList") for the opponent's dart number no.
    std::string GetEnemyScore(int no);
    void NextRoundProceed();

    // --- Zero-one ---
    void ZeroOneScoreShuffle();
    void ScoreShuffle();
    void ZeroOneScoreZero();
    void EnemyMessageWindowZeroOne();
    void EnemyPersonalityEventZeroOne(int score);
    void SuccessJudgmentZeroOne();

    // --- Black Jack ---
    void BlackJackScoreShuffle();
    void EnemyMessageWindowBlackJack21();
    void EnemyMessageWindowBlackJack51();
    void EnemyPersonalityEventBlackJack21(int score);
    void EnemyPersonalityEventBlackJack51(int score);
    void SuccessJudgmentBlackJack(bool success);

    bool IsPersonality() const { return isPersonality; }
    void SetIsPersonality(bool v) { isPersonality = v; }

    // --- Message sequences (the windows' state and timing) ---
    Sequence EnemyMessageWindow();
    Sequence BeginingEnemyMessageWindow();
    Sequence EventSucceed(std::array<float, 2> waitTime);
    Sequence EventFailed(std::array<float, 2> waitTime);
    // Seconds before a window opens, from who starts and the round.
    float MessageDelay() const;
    // The opponent's text suffix ("_charlie" ... "_bunny").
    static const char* CharaSuffix(int enemy);
    static const char* EnemyName(EnemyType e);

    int zeroOneShuffleCount = 0;
    int blackJackShuffleCount = 0;
    int successCount = 0, failureCount = 0;

private:
    int Draw(int lo, int hi);
    // Records the pipeline step that changed targetName.
    void NoteStep(std::string_view step);
    bool IsRecorded(int v) const;
    int BlackJackLimit() const;
    void FreshNumber(int lo, int hi, int drawLimit, bool missAtLimit);
    void OverLimit(int lo, int hi, const std::vector<int>& list);
    int FinishSearch(int limit);
    std::string BlackJack51Name(int v);
    // The numbers in which the 21 and the 51 game's event throws differ.
    struct BlackJackEvents;
    void PersonalityEventBlackJack(int planned, const BlackJackEvents& game);
    void BlackJackEventCheck();
    void EmitPlan() const;
    void EmitCharacter(std::string_view what) const;
    void StartVerdict(bool succeed, std::array<float, 2> waitTime);
    void EmitWindow(std::string_view window, std::string_view what, std::string_view text,
                    int page) const;

    std::deque<std::string> mScript;
    bool isScripted = false;
    bool isPersonality = false;
    std::vector<std::pair<std::string, std::string>> mSteps;
};

}  // namespace darts
