// sprout --headless --bot: one child process per playthrough, the report written by the parent.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include "Host.h"
#include "HostOptions.h"
#include "audio/AudioEngine.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "bot/Bot.h"
#include "driver/Driver.h"
#include "platform/FileUtils.h"

namespace {

// Virtual time one playthrough may take, and wall-clock seconds its process may run.
constexpr double kPlaythroughSeconds = 6 * 3600;
constexpr unsigned kWallSeconds = 1200;

// The number comes first and the system's text follows in brackets when there is one, so a signal
// without a text still shows its number.
std::string signalName(int sig) {
    const char* name = strsignal(sig);
    return std::to_string(sig) + (name ? std::string(" (") + name + ")" : "");
}

// Runs in the child: start the game, play, write the record to `fd`.
[[noreturn]] void playInChild(const HostOptions& options, const std::string& planName, unsigned seed, int fd,
                              const std::vector<std::regex>& gaps) {
    // The virtual limit cannot stop code that never returns to the bot. This alarm runs in real
    // time, and its SIGALRM ends the process, which playOne reports as a hang.
    alarm(kWallSeconds);
    eng::Clock::useVirtualTime();
    // A fixed wall clock per seed: the game's draws repeat for the same seed.
    eng::Clock::pin(1767225600.0 + seed * 7919.0);
    HostOptions run = options;
    run.seed = seed;
    run.seedGiven = true;
    std::vector<std::string> startup;
    // The sink holds a reference to the local list, so it is taken off again as soon as the
    // start-up is over. The lines wait there because the bot that judges them does not exist yet.
    eng::Log::setSink([&startup](const std::string& line) { startup.push_back(line); });
    // The playthroughs of one folder run one after the other: each takes the folder as it starts.
    if (!takeDataFolder(run, false)) std::_Exit(kDataFolderInUse);
    startHost(run);
    eng::Log::setSink(nullptr);
    std::ostringstream discard;
    Driver driver(discard);
    BotPlan plan;
    BotPlan::parse(planName, seed, plan);
    Bot bot(driver, plan, seed);
    bot.addStartupLog(startup);
    // A pipe may take less than it is offered, so the rest is sent in further rounds. A write
    // error drops the remainder without a message.
    auto send = [fd](const std::string& record) {
        size_t written = 0;
        while (written < record.size()) {
            ssize_t n = write(fd, record.data() + written, record.size() - written);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            written += static_cast<size_t>(n);
        }
    };
    bot.setLiveOutput(send);
    bot.setKnownGaps(gaps);
    // The full record goes down the same pipe as the live lines and after them, so the parent
    // reads both as one text.
    send(bot.play(kPlaythroughSeconds).serialize());
    close(fd);
    eng::AudioEngine::instance().setBackend(nullptr);
    std::cout.flush();
    std::cerr.flush();
    // An exit through exit(), so that the leak checker of a sanitizer build has its say (a leak makes
    // the status non-zero, which the report counts as a problem).
    std::exit(0);
}

// Forks one playthrough, collects its record through a pipe and adds the problems that can be seen
// from outside alone, such as the way the process ended. The child does not return from here:
// playInChild ends its process.
PlaythroughReport playOne(const HostOptions& options, const std::string& planName, unsigned seed,
                          const std::vector<std::regex>& gaps) {
    PlaythroughReport report;
    BotPlan plan;
    BotPlan::parse(planName, seed, plan);
    // Filled in before the fork, so that a child that dies early still has its plan and seed in
    // the report. For mixed this is the name with the drawn plan in it.
    report.strategy = plan.name;
    report.seed = seed;
    int fds[2];
    if (pipe(fds) != 0) {
        report.problems.push_back(std::string("cannot start the playthrough: ") + std::strerror(errno));
        return report;
    }
    // Text still buffered at the fork would be copied into the child and printed a second time
    // when the child flushes.
    std::cout.flush();
    std::cerr.flush();
    pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        report.problems.push_back(std::string("cannot start the playthrough: ") + std::strerror(errno));
        return report;
    }
    if (pid == 0) {
        close(fds[0]);
        playInChild(options, planName, seed, fds[1], gaps);
    }
    // The parent has to give up its own write end: read reports the end of the data once no
    // process holds one, and the loop below would otherwise wait forever.
    close(fds[1]);
    std::string record;
    char buf[4096];
    for (;;) {
        // The pipe is emptied before waitpid. In the other order a child with more output than the
        // pipe holds would block in write while the parent waited for it to exit.
        ssize_t n = read(fds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        record.append(buf, static_cast<size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // After a crash the record may consist of the live lines sent so far; what they carry still
    // belongs in the report.
    PlaythroughReport::parse(record, report);
    const std::vector<int>& expected = options.expectEndings;
    // An unexpected ending is a problem here; a game without an ending is left to runBot, which
    // counts it as troubled anyway.
    if (report.ending && !expected.empty() &&
        std::find(expected.begin(), expected.end(), report.ending) == expected.end()) {
        std::string list;
        for (int e : expected) list += (list.empty() ? "" : ",") + std::to_string(e);
        report.problems.push_back("ending " + std::to_string(report.ending) +
                                  " is none the plan should reach (" + list + ")");
    }
    // A limit of 0 turns the check off. With a limit of 3, a script played three times passes and
    // one played four times is reported.
    if (options.maxPlays > 0)
        for (const auto& [id, times] : report.events)
            if (times > options.maxPlays)
                report.problems.push_back("script " + std::to_string(id) + " played " +
                                          std::to_string(times) + " times, more than " +
                                          std::to_string(options.maxPlays));
    // At most one of these three problems is added. The missing report is looked for last, after a
    // normal exit with status 0, because a signal or another status already explains a cut record.
    if (WIFSIGNALED(status)) {
        const int sig = WTERMSIG(status);
        report.problems.push_back(sig == SIGALRM ? "hang: the process ran past " +
                                                       std::to_string(kWallSeconds) + " wall-clock s"
                                                 : "crash: signal " + signalName(sig));
    } else if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
        report.problems.push_back("the process ended with status " + std::to_string(WEXITSTATUS(status)));
    } else if (record.find("seconds ") == std::string::npos) {
        report.problems.push_back("the process ended without a report");
    }
    return report;
}

// The plan of playthrough k: the ones asked for (joined by commas) in turn, else the five first plans.
std::string planOf(const HostOptions& options, int k) {
    static const char* const kInTurn[] = {"random", "study", "work", "balanced", "social"};
    if (options.strategy.empty()) return kInTurn[k % 5];
    std::vector<std::string> plans;
    size_t start = 0;
    // The bound includes the size so that the piece after the last comma is taken: "study,rest"
    // gives pieces at 0 and 6, then start is 11 and the loop ends. At least one piece results, so
    // the modulo below has no zero divisor.
    while (start <= options.strategy.size()) {
        size_t comma = options.strategy.find(',', start);
        if (comma == std::string::npos) comma = options.strategy.size();
        plans.push_back(options.strategy.substr(start, comma - start));
        start = comma + 1;
    }
    return plans[static_cast<size_t>(k) % plans.size()];
}

// One playthrough after the other on the same data directory: the world carries over.
std::vector<PlaythroughReport> playInTurn(const HostOptions& options, const HostOptions& base,
                                          const std::vector<std::regex>& gaps) {
    std::vector<PlaythroughReport> reports;
    for (int k = 0; k < options.playthroughs; ++k) {
        // Consecutive seeds: with a first seed of 5 the third playthrough gets 7. The sweep
        // numbers its games the same way, so playthrough k has the same plan and seed in both
        // modes.
        const unsigned seed = options.seed + static_cast<unsigned>(k);
        reports.push_back(playOne(base, planOf(options, k), seed, gaps));
        std::cerr << "sprout: playthrough " << (k + 1) << " of " << options.playthroughs << ": "
                  << reports.back().strategy << ", ending " << reports.back().ending << ", "
                  << reports.back().problems.size() << " problem(s)\n";
    }
    return reports;
}

// A sweep: `parallel` workers, each playing every parallel-th playthrough, each playthrough in a
// fresh data directory of its own (a first game every time, so seeds compare).
std::vector<PlaythroughReport> playSweep(const HostOptions& options, const HostOptions& base,
                                         const std::vector<std::regex>& gaps) {
    const int total = options.playthroughs;
    // No more workers than games, so that each has something to play. With 10 games and 4 workers,
    // worker 1 plays 1, 5 and 9.
    const int workers = std::min(options.parallel, total);
    std::vector<pid_t> pids;
    // Workers and parent build the same path from the worker's number. One file per worker means
    // that records of different games cannot mix.
    auto recordFile = [&](int w) { return base.dataDir + "/worker-" + std::to_string(w) + ".txt"; };
    for (int w = 0; w < workers; ++w) {
        std::cout.flush();
        std::cerr.flush();
        const pid_t pid = fork();
        if (pid < 0) {
            std::cerr << "sprout: cannot start a sweep worker: " << std::strerror(errno) << "\n";
            // The workers already running go on with their own shares. The games of those not
            // started keep the placeholder problem set further down.
            break;
        }
        if (pid == 0) {
            std::ofstream out(recordFile(w));
            for (int k = w; k < total; k += workers) {
                HostOptions own = base;
                own.dataDir = base.dataDir + "/game-" + std::to_string(k);
                std::filesystem::create_directories(own.dataDir);
                const unsigned seed = options.seed + static_cast<unsigned>(k);
                PlaythroughReport r = playOne(own, planOf(options, k), seed, gaps);
                // One record is the number line, the serialized report and a closing line of
                // tildes. The flush after it keeps finished games on disk if the worker dies in a
                // later one.
                out << "number " << k << "\n" << r.serialize() << "~~~\n";
                out.flush();
                std::error_code ignored;
                // Frees the game's data before the next one starts. A failed removal is ignored,
                // since the record is already written.
                std::filesystem::remove_all(own.dataDir, ignored);
                std::cerr << "sprout: playthrough " << (k + 1) << " of " << total << ": " << r.strategy
                          << ", ending " << r.ending << "\n";
            }
            // Leaves without the exit handlers and static destructors inherited from the parent.
            // The record file needs no closing, as it was flushed after the last game.
            _exit(0);
        }
        pids.push_back(pid);
    }
    // The record files are read after all workers have ended. Their exit status is not looked at,
    // because a game that went missing shows by its placeholder.
    for (pid_t pid : pids) {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    // The records as they came, beside the report, for reading the sweep again.
    std::ofstream records(options.report.empty() ? std::string() : options.report + ".records");
    for (int w = 0; w < workers && records; ++w) records << std::ifstream(recordFile(w)).rdbuf();
    // Every game starts as a placeholder with its plan, its seed and a problem, so one without a
    // record still appears in the report and counts as troubled.
    std::vector<PlaythroughReport> reports(static_cast<size_t>(total));
    for (int k = 0; k < total; ++k) {
        reports[static_cast<size_t>(k)].strategy = planOf(options, k);
        reports[static_cast<size_t>(k)].seed = options.seed + static_cast<unsigned>(k);
        reports[static_cast<size_t>(k)].problems.push_back("the sweep worker left no record");
    }
    for (int w = 0; w < workers; ++w) {
        std::ifstream in(recordFile(w));
        std::string line, record;
        // Lines gather until the closing tildes. A record that a dying worker left unfinished has
        // none, is not parsed, and leaves the placeholder in place.
        while (std::getline(in, line)) {
            if (line != "~~~") {
                record += line + "\n";
                continue;
            }
            const int k = std::atoi(record.c_str() + 7);
            if (record.rfind("number ", 0) == 0 && k >= 0 && k < total) {
                // Parsed into a new report and not into the placeholder, whose problem would
                // otherwise remain beside the real result.
                PlaythroughReport r;
                PlaythroughReport::parse(record, r);
                reports[static_cast<size_t>(k)] = r;
            }
            record.clear();
        }
    }
    return reports;
}

// The entry with the greatest count (the first among equals) as "key×count", "-" for none.
std::string mostOf(const std::vector<std::pair<std::string, int>>& counts) {
    // Since just a greater count replaces the best, counts of 4 and 4 give the first key, and
    // entries that are all zero leave the dash.
    std::string most = "-";
    int best = 0;
    for (const auto& [key, count] : counts)
        if (count > best) {
            best = count;
            most = key + "×" + std::to_string(count);
        }
    return most;
}
// Takes counts kept as text. One that is no number becomes 0 and so cannot win.
std::string mostOf(const std::vector<std::pair<std::string, std::string>>& counts) {
    std::vector<std::pair<std::string, int>> numbers;
    for (const auto& [key, value] : counts) numbers.emplace_back(key, std::atoi(value.c_str()));
    return mostOf(numbers);
}
// The class or job she spent most blocks on (rest, outings and trips left out).
std::string mostTrained(const std::map<int, int>& courses) {
    // The map runs in ascending order of id, so the lower id wins when two courses had the same
    // number of blocks.
    std::vector<std::pair<std::string, int>> numbers;
    for (const auto& [id, blocks] : courses)
        if (id <= 47) numbers.emplace_back(std::to_string(id), blocks);
    return mostOf(numbers);
}

// The sweep's tables: how often each ending came, and per playthrough its attributes, favours and the
// script it played most.
std::string sweepTable(const std::vector<PlaythroughReport>& reports) {
    std::ostringstream os;
    // The groups point into the reports passed in, which must stay unchanged while the table is
    // built. Ending 0, printed as none, sorts first.
    std::map<int, std::vector<const PlaythroughReport*>> byEnding;
    for (const PlaythroughReport& r : reports) byEnding[r.ending].push_back(&r);
    // With no reports this is 0, but then no group exists either and the division below is not
    // reached.
    const double n = static_cast<double>(reports.size());
    os << "endings of " << reports.size() << " playthrough(s):\n";
    for (const auto& [ending, games] : byEnding) {
        char share[16];
        std::snprintf(share, sizeof share, "%5.1f%%", 100.0 * static_cast<double>(games.size()) / n);
        os << "  " << (ending ? std::to_string(ending) : std::string("none")) << "  " << games.size() << "  "
           << share << " ";
        std::map<std::string, int> plans;
        for (const PlaythroughReport* r : games) ++plans[r->strategy];
        for (const auto& [plan, count] : plans)
            os << " " << plan << (count > 1 ? "×" + std::to_string(count) : "");
        os << "\n";
    }
    int overTen = 0, overTwelve = 0, highest = 0;
    std::map<size_t, int> byConfessed;  // people confessing in a game -> games
    std::string highestWho;
    for (const PlaythroughReport& r : reports) {
        // Set once a favour is above 10 or below 0, so a game counts once in overTen however many
        // of its favours are outside.
        bool over = false;
        for (const auto& [key, value] : r.favours) {
            const int v = std::atoi(value.c_str());
            over = over || v > 10 || v < 0;
            if (v > highest) {
                highest = v;
                highestWho = key + " (" + r.strategy + " seed " + std::to_string(r.seed) + ")";
            }
        }
        overTen += over;
        int most = 0;
        for (const auto& [id, times] : r.events) most = std::max(most, times);
        // Adds the comparison as 0 or 1: a most-played script at 12 does not count, one at 13
        // does.
        overTwelve += most > 12;
        ++byConfessed[r.confessedTo.size()];
    }
    os << "favours: " << overTen << " playthrough(s) with a favour outside 0..10; the highest " << highest
       << " " << highestWho << "\n";
    int twoConfessions = 0;
    // The group sizes are people per game; those with 0 or 1 are listed in the line below but stay
    // out of this sum.
    for (const auto& [people, games] : byConfessed)
        if (people > 1) twoConfessions += games;
    os << "confessions: " << twoConfessions << " playthrough(s) with confessions to more than one person;";
    for (const auto& [people, games] : byConfessed) os << " " << games << " game(s) with " << people;
    os << " (people confessing)\n";
    os << "scripts: " << overTwelve << " playthrough(s) played one script more than 12 times\n";
    // What she read, per plan: the share of spoken lines that repeat one shown before in the same
    // game, and the months without a conditional scene.
    struct Reading {
        int games = 0, shown = 0, repeated = 0, months = 0, empty = 0, yearlyTwice = 0;
    };
    std::map<std::string, Reading> reading;
    std::map<std::string, int> lineRepeats;  // "script text" to repeats over the sweep
    for (const PlaythroughReport& r : reports) {
        // Counts are summed per plan and divided at the end, so long games weigh more: 10 of 100
        // lines and 90 of 300 give 25%, not the 20% a mean of the two shares would give.
        Reading& g = reading[r.strategy];
        ++g.games;
        g.shown += r.linesShown;
        g.repeated += r.linesRepeated;
        g.months += r.monthsTallied;
        g.empty += r.monthsWithoutScene;
        g.yearlyTwice += !r.yearlyRepeats.empty();
        // The first showing is no repeat, so a line shown four times in one game adds 3.
        for (const auto& [times, text] : r.repeatedLines) lineRepeats[text] += times - 1;
    }
    os << "reading: plan games | spoken lines repeating one shown before | months without a conditional "
          "scene | games playing a yearly script twice\n";
    for (const auto& [plan, g] : reading) {
        char line[160];
        // A plan whose games recorded no lines or no months shows 0.0, which avoids a division by
        // zero.
        std::snprintf(line, sizeof line, "  %s %d | %.1f%% of %d | %.1f%% of %d | %d\n", plan.c_str(),
                      g.games, g.shown ? 100.0 * g.repeated / g.shown : 0.0, g.shown,
                      g.months ? 100.0 * g.empty / g.months : 0.0, g.months, g.yearlyTwice);
        os << line;
    }
    std::vector<std::pair<int, std::string>> oftenShown;
    for (const auto& [text, times] : lineRepeats) oftenShown.emplace_back(times, text);
    // The entries come out of the map in order of their text, and the stable sort keeps that order
    // among equal counts, so the same data prints the same list before the cut to 30.
    std::stable_sort(oftenShown.begin(), oftenShown.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    if (oftenShown.size() > 30) oftenShown.resize(30);
    os << "lines repeated most (repeats over the sweep, the script that showed it first):\n";
    for (const auto& [times, text] : oftenShown) os << "  " << times << "  " << text << "\n";
    os << "table: plan seed ending coins | attributes | favours | most played script | months without a "
          "conditional scene | the course, the person and the place she had most\n";
    for (const PlaythroughReport& r : reports) {
        os << "  " << r.strategy << " " << r.seed << " " << r.ending << " " << r.coins << " |";
        for (const auto& [key, value] : r.attributes) os << " " << std::atoi(value.c_str());
        os << " |";
        for (const auto& [key, value] : r.favours) os << " " << value;
        // Without events begin equals end and the column shows a dash. Among equal counts the
        // lowest script id stays.
        auto most = r.events.begin();
        for (auto it = r.events.begin(); it != r.events.end(); ++it)
            if (it->second > most->second) most = it;
        os << " | "
           << (most != r.events.end() ? std::to_string(most->first) + "×" + std::to_string(most->second)
                                      : "-");
        os << " | " << r.monthsWithoutScene << " | " << mostTrained(r.courses) << " " << mostOf(r.favours)
           << " " << mostOf(r.places) << "\n";
    }
    return os.str();
}

}  // namespace

// Returns 0 when all went well, 1 when a playthrough had a problem or no ending, and 2 when the
// run could not be set up or its report not written.
int runBot(const HostOptions& options) {
    // The last argument 0 keeps a driver already set in the environment. Both are set before the
    // first fork, so the playthroughs inherit them.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    HostOptions base = options;
    bool ownDir = false;
    if (base.dataDir.empty()) {
        ownDir = true;
        // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
        // pointer to a literal.
        char dir[] = "/tmp/sprout-bot-XXXXXX";
        if (!mkdtemp(dir)) {
            std::cerr << "sprout: cannot make a data directory for the bot: " << std::strerror(errno) << "\n";
            return 2;
        }
        base.dataDir = dir;
    }
    std::cerr << "sprout: bot data directory " << base.dataDir << "\n";

    // The lists are read before the first game, so an unreadable one stops the run at once and not
    // after hours of play.
    std::vector<std::regex> gaps;
    for (const std::string& list : options.knownMissing) {
        std::ifstream in(list);
        if (!in) {
            std::cerr << "sprout: cannot read the list of known gaps " << list << "\n";
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        for (std::regex& r : Bot::gapPatterns(text.str())) gaps.push_back(std::move(r));
    }

    // One parallel worker is still a sweep, with a fresh directory for each game; 0 selects the
    // shared directory, where the world carries over.
    std::vector<PlaythroughReport> reports =
        options.parallel > 0 ? playSweep(options, base, gaps) : playInTurn(options, base, gaps);

    std::ostringstream text;
    std::set<int> endings;
    std::map<std::string, std::set<int>> byStrategy;
    int troubled = 0;
    for (size_t i = 0; i < reports.size(); ++i) {
        const PlaythroughReport& r = reports[i];
        text << r.describe(static_cast<int>(i + 1));
        if (r.ending) {
            endings.insert(r.ending);
            byStrategy[r.strategy].insert(r.ending);
        }
        // Counts playthroughs, not problems: a game with three problems adds 1, and so does one
        // without problems that reached no ending.
        if (!r.problems.empty() || !r.ending) ++troubled;
    }
    text << "summary: " << reports.size() << " playthrough(s), " << (reports.size() - troubled)
         << " reached an ending without a problem, " << endings.size() << " different ending(s):";
    for (int e : endings) text << " " << e;
    text << "\n";
    for (const auto& [strategy, seen] : byStrategy) {
        text << "  " << strategy << ":";
        for (int e : seen) text << " " << e;
        text << "\n";
    }
    if (options.parallel > 0) text << sweepTable(reports);
    text << (troubled ? "FAIL " : "ok ") << troubled << " playthrough(s) with a problem or no ending\n";

    // Printed before the file is tried, so a report path that cannot be written does not cost the
    // results.
    std::cout << text.str();
    if (!options.report.empty()) {
        std::ofstream out(options.report);
        out << text.str();
        if (!out) {
            std::cerr << "sprout: cannot write the report " << options.report << "\n";
            return 2;
        }
    }
    // Removes just the temporary directory made above; one named in the options stays, with its
    // saves.
    if (ownDir) {
        std::error_code ignored;
        std::filesystem::remove_all(base.dataDir, ignored);
    }
    return troubled ? 1 : 0;
}
