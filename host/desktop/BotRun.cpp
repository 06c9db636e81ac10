// sprout --headless --bot: one child process per playthrough, the report written by the parent.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include "Bot.h"
#include "Driver.h"
#include "Host.h"
#include "HostOptions.h"
#include "audio/AudioEngine.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "platform/FileUtils.h"

namespace {

// Virtual time one playthrough may take, and wall-clock seconds its process may run.
constexpr double kPlaythroughSeconds = 6 * 3600;
constexpr unsigned kWallSeconds = 1200;

std::string signalName(int sig) {
    const char* name = strsignal(sig);
    return std::to_string(sig) + (name ? std::string(" (") + name + ")" : "");
}

// Runs in the child: start the game, play, write the record to `fd`.
[[noreturn]] void playInChild(const HostOptions& options, BotStrategy strategy, unsigned seed, int fd,
                              const std::vector<std::regex>& gaps) {
    // The default action of SIGALRM ends the process, and playOne() reads that signal as a hang.
    // Armed first, the limit covers the start of the game as well as the play.
    alarm(kWallSeconds);
    eng::Clock::useVirtualTime();
    // A fixed wall clock per seed: the game's draws repeat for the same seed.
    eng::Clock::pin(1767225600.0 + seed * 7919.0);
    HostOptions run = options;
    run.seed = seed;
    run.seedGiven = true;
    std::vector<std::string> startup;
    // The bot can't exist before the host has started, so the lines logged during the start are
    // gathered here and handed to it afterwards. The sink captures a local by reference and must
    // be taken off before this function ends.
    eng::Log::setSink([&startup](const std::string& line) { startup.push_back(line); });
    startHost(run);
    eng::Log::setSink(nullptr);
    std::ostringstream discard;
    Driver driver(discard);
    Bot bot(driver, strategy, seed);
    bot.addStartupLog(startup);
    // One write() to a pipe may take only part of the record, or be interrupted by a signal, so
    // the loop goes on from `written`. Any other failure gives up and leaves the record short.
    auto send = [fd](const std::string& record) {
        size_t written = 0;
        while (written < record.size()) {
            ssize_t n = write(fd, record.data() + written, record.size() - written);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            written += static_cast<size_t>(n);
        }
    };
    // Live output and the final record share one pipe, so what the bot sent before a crash or a
    // hang still reaches the parent.
    bot.setLiveOutput(send);
    bot.setKnownGaps(gaps);
    send(bot.play(kPlaythroughSeconds).serialize());
    close(fd);
    eng::AudioEngine::instance().setBackend(nullptr);
    std::cout.flush();
    std::cerr.flush();
    // An exit through exit(), so that the leak checker of a sanitizer build has its say (a leak makes
    // the status non-zero, which the report counts as a problem).
    std::exit(0);
}

// Plays one game in a forked child and turns its pipe output and exit status into a report. A
// failure to start comes back as a problem in the report, so the remaining playthroughs still run.
PlaythroughReport playOne(const HostOptions& options, BotStrategy strategy, unsigned seed,
                          const std::vector<std::regex>& gaps) {
    PlaythroughReport report;
    report.strategy = botStrategyName(strategy);
    report.seed = seed;
    int fds[2];
    if (pipe(fds) != 0) {
        report.problems.push_back(std::string("cannot start the playthrough: ") + std::strerror(errno));
        return report;
    }
    // Output still buffered at the fork would be copied into the child and printed a second time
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
        playInChild(options, strategy, seed, fds[1], gaps);
    }
    // The parent has to drop its own write end: while any copy stays open, read() never reports
    // the end of the data and the loop below would not finish.
    close(fds[1]);
    std::string record;
    char buf[4096];
    // Reading to the end comes before waitpid(). A record larger than the pipe's buffer would
    // otherwise block the child in write() while the parent waits for it to exit.
    for (;;) {
        ssize_t n = read(fds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        record.append(buf, static_cast<size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Parsed whatever the exit status, so a playthrough cut short keeps what it managed to send;
    // the verdict on the process is added after it.
    PlaythroughReport::parse(record, report);
    // At most one of these problems is added, the signal first. An exit with status 0 still counts
    // as a problem when "seconds " appears nowhere in the record.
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

}  // namespace

// Runs the playthroughs one after another and sums them up. Returns 0 when each reached an ending
// without a problem, 1 when some did not, and 2 when the data folder, a gap list or the report
// file failed.
int runBot(const HostOptions& options) {
    // The last argument 0 keeps a driver already chosen in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    HostOptions base = options;
    bool ownDir = false;
    if (base.dataDir.empty()) {
        ownDir = true;
        // A writable array, since mkdtemp() puts the final name in place of the X's.
        char dir[] = "/tmp/sprout-bot-XXXXXX";
        if (!mkdtemp(dir)) {
            std::cerr << "sprout: cannot make a data directory for the bot: " << std::strerror(errno) << "\n";
            return 2;
        }
        base.dataDir = dir;
    }
    std::cerr << "sprout: bot data directory " << base.dataDir << "\n";

    std::vector<std::regex> gaps;
    // The lists are read before the first playthrough, so an unreadable one ends the run before
    // any time is spent playing.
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

    std::vector<PlaythroughReport> reports;
    for (int k = 0; k < options.playthroughs; ++k) {
        // Without a named strategy the five take turns: k = 0 to 4 use values 0 to 4, and k = 5
        // starts again at 0.
        BotStrategy strategy = static_cast<BotStrategy>(k % 5);
        if (!options.strategy.empty()) parseBotStrategy(options.strategy, strategy);
        // Consecutive seeds: a base of 100 gives the third playthrough 102, which can then be
        // repeated alone with that seed.
        const unsigned seed = options.seed + static_cast<unsigned>(k);
        reports.push_back(playOne(base, strategy, seed, gaps));
        std::cerr << "sprout: playthrough " << (k + 1) << " of " << options.playthroughs << ": "
                  << reports.back().strategy << ", ending " << reports.back().ending << ", "
                  << reports.back().problems.size() << " problem(s)\n";
    }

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
        // An ending of 0 means none was reached. A playthrough with both an ending and a problem
        // is listed among the endings and still counts as troubled.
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
    text << (troubled ? "FAIL " : "ok ") << troubled << " playthrough(s) with a problem or no ending\n";

    // Printed before the file is written, so a report that can't be saved is still on standard
    // output.
    std::cout << text.str();
    if (!options.report.empty()) {
        std::ofstream out(options.report);
        out << text.str();
        if (!out) {
            std::cerr << "sprout: cannot write the report " << options.report << "\n";
            return 2;
        }
    }
    // Only a folder made here is removed. The error code keeps a failed removal from throwing or
    // changing the result.
    if (ownDir) {
        std::error_code ignored;
        std::filesystem::remove_all(base.dataDir, ignored);
    }
    return troubled ? 1 : 0;
}
