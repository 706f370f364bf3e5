// darts_sim: plays seeded headless matches of the stages against a scripted player and
// prints a table of win rates, turn totals or game points, match lengths and how often the
// opponent's character event fired and came off. Used to settle the opponents' strengths.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/resources.h"
#include "sim/match_runner.h"

using namespace darts;

namespace {

// The defaults quoted in this text are typed by hand, so a change to the starting values in main
// or to its fallback accuracies has to be repeated here.
const char* kUsage =
    "usage: darts_sim [options]\n"
    "  --stage NAME       a stage of the stage table (repeatable; default: every stage)\n"
    "  --matches N        matches per stage and accuracy (default 50)\n"
    "  --accuracy LIST    the player's chances of hitting the area aimed at, comma separated\n"
    "                     (default 0.3,0.5,0.7)\n"
    "  --seed S           seed of the first match; match i uses S + i (default 1)\n"
    "  --frame-time DT    seconds per frame (default 0.02)\n"
    "  --settings FILE    an opponent settings table to use instead of the asset's\n"
    "  --assets DIR       the asset folder (default: beside the executable)\n"
    "  --jobs J           play the stage and accuracy pairs in J worker processes, each\n"
    "                     with its own engines (default 1: all in this process)\n"
    "  --order            after the table, check that each stage of a rule side is harder\n"
    "                     than the one before at every accuracy (the player's score, a win\n"
    "                     1 and a draw 1/2, lower by more than two standard errors); exit 1\n"
    "                     when a step does not hold\n"
    "  --verbose          let the game's log lines through\n";

// Gives exit status 2, which keeps a run that could not be set up apart from status 1, the answer
// of an order check that did not hold.
int Usage(const std::string& error) {
    std::fprintf(stderr, "darts_sim: %s\n%s", error.c_str(), kUsage);
    return 2;
}

// Accepts a string only when strtod consumes all of it: an empty string leaves end at the start,
// and "0.5x" leaves it on the x. out is written even when the answer is false, so callers must
// test the result before using it.
bool ToDouble(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && end != s.c_str() && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> stages;
    std::vector<double> accuracies;
    int matches = 50;
    unsigned long long seed = 1;
    double frameTime = 0.02;
    std::string settingsFile, assets;
    bool verbose = false;
    bool order = false;
    int jobs = 1;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the following argument and moves i past it, so the loop does not read a value as
        // an option. At the end of the arguments it gives nullopt and leaves i alone.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string(argv[++i]);
        };
        // The options without a value are tested first, because the next branch fetches a value
        // for whatever is left. An unknown option in last place is therefore reported as needing a
        // value, not as unknown.
        std::optional<std::string> v;
        double d = 0;
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--verbose") {
            verbose = true;
        } else if (a == "--order") {
            order = true;
        } else if (!(v = value())) {
            return Usage(a + " needs a value");
        } else if (a == "--stage") {
            stages.push_back(*v);
        } else if (a == "--matches") {
            if (!ToDouble(*v, d) || d < 1) return Usage("--matches takes a whole number >= 1");
            matches = int(d);
        } else if (a == "--accuracy") {
            std::stringstream list(*v);
            std::string item;
            while (std::getline(list, item, ',')) {
                if (!ToDouble(item, d) || d < 0 || d > 1)
                    return Usage("--accuracy takes numbers from 0 to 1");
                // Appends, so a repeated --accuracy adds to the list: "0.3,0.5" followed by "0.7"
                // gives the same three as one list.
                accuracies.push_back(d);
            }
        } else if (a == "--seed") {
            if (!ToDouble(*v, d) || d < 0) return Usage("--seed takes a whole number");
            seed = (unsigned long long)d;
        } else if (a == "--frame-time") {
            if (!ToDouble(*v, d) || d <= 0 || d > 0.1) return Usage("--frame-time takes 0..0.1");
            frameTime = d;
        } else if (a == "--jobs") {
            if (!ToDouble(*v, d) || d < 1 || d > 64) return Usage("--jobs takes 1..64");
            jobs = int(d);
        } else if (a == "--settings") {
            settingsFile = *v;
        } else if (a == "--assets") {
            assets = *v;
        } else {
            return Usage("unknown option " + a);
        }
    }
    if (accuracies.empty()) accuracies = {0.3, 0.5, 0.7};

    // The paths have to be set before the stage table is loaded below, and a folder given with
    // --assets is applied after the executable's path.
    Resources::SetExecutablePath(argc > 0 ? argv[0] : "darts_sim");
    if (!assets.empty()) Resources::SetAssetRoot(assets);
    Log::SetQuiet(!verbose);

    StageTable table = StageTable::Load();
    if (stages.empty()) {
        for (const StageRecord& r : table.Rows()) stages.push_back(r.scene);
    }
    if (stages.empty()) return Usage("no stages (is the asset folder right?)");
    // Stays empty without --settings; the tasks then carry no settings and the opponents play as
    // their scenes build them.
    std::optional<EnemySettingsTable> custom;
    if (!settingsFile.empty()) {
        auto bytes = files::ReadAll(settingsFile);
        if (!bytes) return Usage("cannot read " + settingsFile);
        custom = EnemySettingsTable::Parse(std::string(bytes->begin(), bytes->end()));
    }

    struct Task {
        std::string scene;
        double accuracy;
        std::optional<EnemySettings> settings;
    };
    // Stages run in the outer loop and accuracies in the inner one: with three accuracies, tasks 0
    // to 2 are the first stage and task 3 opens the second. The printed rows and the search for
    // the next stage in CheckOrder both follow this order.
    std::vector<Task> tasks;
    for (const std::string& scene : stages) {
        const StageRecord* stage = table.Find(scene);
        if (!stage) return Usage("the stage table has no stage " + scene);
        std::optional<EnemySettings> settings;
        if (custom) settings = custom->Find(stage->enemy, stage->Variant());
        for (double acc : accuracies) tasks.push_back({scene, acc, settings});
    }
    // A task's output: a first line of its counts for the order check, then its table line
    // and any notes.
    auto report = [&](const Task& t) {
        // The result is returned as text because a worker process can hand it back only through a
        // pipe. With 30 wins, 15 losses and 5 draws in 50 matches, the first line starts "@ 50 30
        // 15 5" and ends with the rule set as a number.
        SimSummary s = RunSimStage(t.scene, t.accuracy, matches, seed, t.settings, frameTime);
        std::string out = "@ " + std::to_string(s.matches) + " " + std::to_string(s.wins) + " " +
                          std::to_string(s.losses) + " " + std::to_string(s.draws) + " " +
                          std::to_string(int(s.rules)) + "\n" + s.Line() + "\n";
        if (s.throwCommands > s.playerThrows) {
            out += "# " + t.scene + ": " + std::to_string(s.throwCommands - s.playerThrows) +
                   " of " + std::to_string(s.throwCommands) +
                   " throw commands put the dart down instead of throwing it; given again\n";
        }
        return out;
    };
    // Indexed like tasks. Only the scene, the accuracy, the rules and the win, loss, draw and
    // match counts are filled in, which is what the order check reads.
    std::vector<SimSummary> summaries(tasks.size());
    auto print = [&](size_t task, std::string out) {
        SimSummary& sum = summaries[task];
        sum.scene = tasks[task].scene;
        sum.accuracy = tasks[task].accuracy;
        if (out.rfind("@ ", 0) == 0) {
            int rules = 0;
            // The rule set is read into a plain int and converted afterwards, since sscanf cannot
            // store into the enum.
            std::sscanf(out.c_str(), "@ %d %d %d %d %d", &sum.matches, &sum.wins, &sum.losses,
                        &sum.draws, &rules);
            sum.rules = StageFlowBase::Rules(rules);
            out.erase(0, out.find('\n') + 1);
        }
        // Splits the text after the newline that ends the table row: the row goes to stdout and
        // the notes to stderr, so a redirected table holds no notes.
        size_t note = out.find("\n# ");
        std::fputs(out.substr(0, note == std::string::npos ? out.size() : note + 1).c_str(),
                   stdout);
        if (note != std::string::npos) std::fputs(out.substr(note + 1).c_str(), stderr);
        std::fflush(stdout);
    };

    std::printf("%s\n", SimSummary::Header().c_str());
    std::fflush(stdout);
    auto start = std::chrono::steady_clock::now();
    if (jobs <= 1) {
        for (size_t i = 0; i < tasks.size(); ++i) print(i, report(tasks[i]));
    } else {
        // Workers are processes, not threads: the engine keeps per-process state (the current
        // engine, the managers' instances, the script commands).
        struct Worker {
            // A positive pid marks a worker that was started and not yet collected; collect sets
            // it back to -1.
            pid_t pid = -1;
            int fd = -1;
            std::string out;
        };
        std::vector<Worker> workers(tasks.size());
        size_t next = 0, done = 0;
        int running = 0;
        // Reads until end of file before waiting for the process. A child whose output overfills
        // the pipe blocks in write until someone reads, so waiting first could leave both sides
        // stuck.
        auto collect = [&](size_t i) {
            char buf[4096];
            ssize_t n;
            while ((n = read(workers[i].fd, buf, sizeof buf)) > 0) workers[i].out.append(buf, n);
            close(workers[i].fd);
            waitpid(workers[i].pid, nullptr, 0);
            workers[i].pid = -1;
            --running;
        };
        // A place is freed only when the oldest worker is collected. With two jobs, tasks 0 and 1
        // start together, and task 2 starts after task 0 is collected even if task 1 finished
        // sooner.
        while (done < tasks.size()) {
            while (running < jobs && next < tasks.size()) {
                int fds[2];
                if (pipe(fds) != 0) return Usage("cannot make a pipe for a worker");
                // Text still in the stdio buffer at the fork would be copied into the child and
                // could be printed twice.
                std::fflush(stdout);
                pid_t pid = fork();
                if (pid < 0) return Usage("cannot start a worker process");
                if (pid == 0) {
                    close(fds[0]);
                    // The child has its own copy of next, still the index of the task it was
                    // forked for, as the parent advances its own only afterwards.
                    std::string out = report(tasks[next]);
                    ssize_t ignored = write(fds[1], out.data(), out.size());
                    (void)ignored;
                    close(fds[1]);
                    // Leaves without running the exit handlers, static destructors and stdio
                    // flushes that belong to the parent's copy of the program.
                    _exit(0);
                }
                // The parent must drop its write end, or the read in collect would never see the
                // end of the file.
                close(fds[1]);
                workers[next] = {pid, fds[0], {}};
                ++next;
                ++running;
            }
            // Results are printed in task order; wait for the oldest one still out.
            if (workers[done].pid > 0) collect(done);
            // The substitute row has no "@ " line, so print leaves the counts of this summary
            // untouched and the order check later finds no matches in it.
            print(done, workers[done].out.empty()
                            ? "| " + tasks[done].scene + " | worker failed |\n"
                            : workers[done].out);
            ++done;
        }
    }
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(stderr, "darts_sim: %zu stages x %zu accuracies x %d matches in %.1f s\n",
                 stages.size(), accuracies.size(), matches, seconds);
    if (!order) return 0;
    bool held = true;
    std::printf("\n");
    for (const OrderStep& step : CheckOrder(summaries)) {
        // Each step is printed even after one has failed; held only remembers whether all were
        // good.
        std::printf("order: %s\n", step.Line().c_str());
        held = held && step.ok;
    }
    // A worker that failed leaves an empty summary, which no step can hide.
    for (const SimSummary& sum : summaries) {
        if (sum.matches == 0) {
            std::printf("order: FAIL %s at %.2f has no results\n", sum.scene.c_str(), sum.accuracy);
            held = false;
        }
    }
    std::printf("order: %s\n", held ? "every step holds" : "some steps do not hold");
    return held ? 0 : 1;
}
