/*
 * Turns the command line into the fields of one HostOptions and refuses combinations that cannot
 * run. One pass reads the arguments from left to right, and the first bad one ends it with `error`
 * filled in. A repeated option overwrites its earlier value, except that the ending ids and the
 * known-missing lists grow. Checks between options wait until the pass is over, so the order on
 * the command line does not matter to them. Fields set before a failure keep their new values, so
 * the object is meant for use after a true result.
 */
#include "HostOptions.h"

#include <cerrno>
#include <cstdlib>

#if SPROUT_DRIVER
#include "bot/BotPlan.h"
#include "driver/Driver.h"
#endif

namespace {
// Reads "WxH" in decimal. `w` and `h` are written after the last check, so a refused text leaves
// the size as it was.
bool parseSize(const std::string& text, int& w, int& h) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    char* end = nullptr;
    errno = 0;
    long ww = std::strtol(text.c_str(), &end, 10);
    // The first number must stop exactly at the x: in "640x1136" both are at offset 3, while "640
    // x480" stops at 3 with the x at 4 and is refused. An empty width ("x480") passes here as 0
    // and falls to the range check below.
    if (end != text.c_str() + x) return false;
    long hh = std::strtol(text.c_str() + x + 1, &end, 10);
    // errno was cleared once before the first strtol, so this test covers an overflow in either
    // number. "640x480x2" stops at the second x and is refused; "640x" reads a height of 0, which
    // the range check refuses.
    if (*end != '\0' || errno != 0) return false;
    // A window from 64 to 8192 pixels on a side.
    if (ww < 64 || hh < 64 || ww > 8192 || hh > 8192) return false;
    w = static_cast<int>(ww);
    h = static_cast<int>(hh);
    return true;
}

// A whole number from lo to hi, the whole text.
bool parseWhole(const std::string& text, long lo, long hi, int& out) {
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old value would look
    // like a failure here.
    errno = 0;
    long n = std::strtol(text.c_str(), &end, 10);
    // The test for empty text is needed: strtol leaves `end` at the terminating zero there, so ""
    // would otherwise pass as 0 wherever `lo` allows 0, as for --texture-budget. `out` keeps its
    // value on failure.
    if (text.empty() || *end != '\0' || errno != 0 || n < lo || n > hi) return false;
    out = static_cast<int>(n);
    return true;
}
}  // namespace

// Reads from index 0, so the caller passes the arguments without the program's name, which would
// be refused as an unknown option.
bool HostOptions::parse(const std::vector<std::string>& args, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves `i` past it, so the loop does not read the value as an
        // option. Whatever follows is taken, even text that begins with dashes. `a` stays bound to
        // the option itself, so later error texts still name it.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            headless = true;
        } else if (a == "--help" || a == "-h") {
            help = true;
        } else if (a == "--version") {
            version = true;
        } else if (a == "--verbose") {
            verbose = true;
        } else if (a == "--data-dir") {
            if (!value(dataDir)) return false;
        } else if (a == "--content") {
            if (!value(contentDir)) return false;
        } else if (a == "--size") {
            if (!value(v)) return false;
            if (!parseSize(v, width, height)) {
                error = "--size wants WxH in pixels (64..8192 each), got " + v;
                return false;
            }
            // Tells an explicit --size 640x1136 from the default of the same numbers.
            sizeGiven = true;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            char* end = nullptr;
            errno = 0;
            unsigned long s = std::strtoul(v.c_str(), &end, 10);
            // strtoul accepts a minus sign and wraps the number round, hence the test for '-'. The
            // upper bound matters where unsigned long has 64 bits: 4294967296 converts without an
            // error there but does not fit the 32-bit range of the seed.
            if (v.empty() || *end != '\0' || errno != 0 || v[0] == '-' || s > 0xffffffffUL) {
                error = "--seed wants a whole number, got " + v;
                return false;
            }
            seed = static_cast<unsigned>(s);
            seedGiven = true;
        } else if (a == "--language") {
            if (!value(v)) return false;
            if (v != "1" && v != "2") {
                error = "--language wants 1 (simplified) or 2 (traditional Chinese), got " + v;
                return false;
            }
            language = v == "1" ? 1 : 2;
            languageGiven = true;
        } else if (a == "--texture-budget") {
            if (!value(v)) return false;
            if (!parseWhole(v, 0, 65536, textureBudgetMb)) {
                error = "--texture-budget wants megabytes from 0 to 65536, got " + v;
                return false;
            }
        } else if (a == "--event") {
            if (!value(eventId)) return false;
        } else if (a == "--script") {
            if (!value(script)) return false;
        } else if (a == "--bot") {
            bot = true;
        } else if (a == "--strategy") {
            if (!value(strategy)) return false;
            // One plan, or several joined by commas that the playthroughs take in turn.
            size_t start = 0;
            // With <= the empty part after a trailing comma is visited too: "study," gives
            // "study", then "" at offset 6, then stops at 7. An empty strategy is looked up once
            // as an empty name.
            while (start <= strategy.size()) {
                size_t comma = strategy.find(',', start);
                if (comma == std::string::npos) comma = strategy.size();
#if SPROUT_DRIVER
                // BotPlan exists in driver builds alone. Without it a name passes here, and the
                // checks after the loop refuse a non-empty strategy with or without --bot.
                if (!BotPlan::known(strategy.substr(start, comma - start))) {
                    error = "--strategy wants one of " + BotPlan::names() +
                            " (or several joined by commas); got " + strategy;
                    return false;
                }
#endif
                start = comma + 1;
            }
        } else if (a == "--playthroughs") {
            if (!value(v)) return false;
            if (!parseWhole(v, 1, 100000, playthroughs)) {
                error = "--playthroughs wants a whole number from 1, got " + v;
                return false;
            }
        } else if (a == "--parallel") {
            if (!value(v)) return false;
            if (!parseWhole(v, 1, 64, parallel)) {
                error = "--parallel wants a whole number from 1 to 64, got " + v;
                return false;
            }
        } else if (a == "--max-plays") {
            if (!value(v)) return false;
            if (!parseWhole(v, 1, 9999, maxPlays)) {
                error = "--max-plays wants a whole number from 1 to 9999, got " + v;
                return false;
            }
        } else if (a == "--expect-ending") {
            if (!value(v)) return false;
            size_t start = 0;
            while (start <= v.size()) {
                size_t comma = v.find(',', start);
                if (comma == std::string::npos) comma = v.size();
                const std::string part = v.substr(start, comma - start);
                char* end = nullptr;
                const long id = std::strtol(part.c_str(), &end, 10);
                // "30,31" adds 30 and 31, while "30," is refused for its empty last part. No errno
                // test is needed: on overflow strtol returns the end of the long range, which lies
                // outside 1..99999.
                if (part.empty() || *end != '\0' || id <= 0 || id > 99999) {
                    error = "--expect-ending wants ending ids joined by commas, got " + v;
                    return false;
                }
                expectEndings.push_back(static_cast<int>(id));
                start = comma + 1;
            }
        } else if (a == "--report") {
            if (!value(report)) return false;
        } else if (a == "--known-missing") {
            if (!value(v)) return false;
            knownMissing.push_back(v);
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
#if !SPROUT_DRIVER
    // Comes before the other combination checks, so that --headless alone gets this reason here
    // and not the advice to add a script.
    if (headless || bot || !eventId.empty()) {
        error =
            "this build of the game has no headless driver, bot or --event (they come with "
            "-DSPROUT_DRIVER=ON)";
        return false;
    }
#endif
    if (bot && (!headless || !script.empty())) {
        error = "--bot needs --headless and no --script";
        return false;
    }
    // Finds the bot's options by comparing fields with their defaults, so these values must change
    // together with those in HostOptions.h. An option given with its default value, such as
    // --playthroughs 1, passes without --bot.
    if (!bot && (!strategy.empty() || !report.empty() || playthroughs != 1 || parallel != 0 ||
                 !knownMissing.empty() || !expectEndings.empty() || maxPlays != 0)) {
        error =
            "--strategy, --playthroughs, --parallel, --expect-ending, --max-plays, --report and "
            "--known-missing need --bot";
        return false;
    }
    if (!script.empty() && !headless) {
        error = "--script needs --headless";
        return false;
    }
    // After this check three ways to run are left: a window, headless with a script, and headless
    // with the bot.
    if (headless && !bot && script.empty()) {
        error = "--headless needs --script FILE (or - for standard input)";
        return false;
    }
    return true;
}

// Adjacent literals join before the + is applied, so the text is one literal to which a driver
// build appends the driver's command help. The option list is written by hand: a new option or a
// changed default in parse() needs its line here as well.
std::string HostOptions::usage() {
    return "Usage: sprout [options]\n"
           "Starts Sprout in a window, or headless driven by a script.\n"
           "\n"
           "Options:\n"
           "  --headless          run without a window, in virtual time (needs --script)\n"
           "  --script FILE|-     the driver script (- reads standard input)\n"
           "  --data-dir DIR      where the preference store and saves live (default $XDG_DATA_HOME/sprout)\n"
           "  --content DIR       content pack searched first (then the build's content, then the\n"
           "                      installed data directory)\n"
           "  --size WxH          window size in pixels (default 640x1136); fixes the design height\n"
           "  --seed N            seed of the driver's random choices\n"
           "  --language 1|2      1 simplified Chinese (default), 2 traditional Chinese\n"
           "  --event ID          story event for the game to start with (development)\n"
           "  --texture-budget MB decoded pictures kept for reuse (default 96; pictures in use are\n"
           "                      always kept)\n"
           "  --bot               headless: the bot plays whole games (instead of --script)\n"
           "  --strategy S        the bot's plan: random, study, work, balanced, social (default: these\n"
           "                      five in turn), focus-C, pair-C-D (class ids), train-C-J (a class\n"
           "                      and a job), jobs, job-J, rest, naughty, naughty-C, kind, father,\n"
           "                      romance-KEY (boy1, gril2, man3..man9), mixed; several joined by\n"
           "                      commas are taken in turn\n"
           "  --playthroughs K    games the bot plays one after the other (default 1), seeds N, N+1...\n"
           "  --parallel P        a balance sweep: P games at a time, each in a fresh data directory;\n"
           "                      the report ends with a table of endings, attributes, favours, events\n"
           "  --expect-ending L   ending ids joined by commas: a playthrough ending in another one is a\n"
           "                      problem (a plan that must reach its endings)\n"
           "  --max-plays N       a playthrough that plays one script more than N times is a problem\n"
           "  --report FILE       where the bot writes its report (default: standard output)\n"
           "  --known-missing F   a list of pictures and files the content pack still lacks (names in\n"
           "                      the text, <id> for any number): reported as gaps, not as problems\n"
           "  --verbose           debug log lines on standard error too (as SPROUT_LOG=debug does)\n"
           "  --version           the version and the build's git describe\n"
           "  --help              this text\n"
           "\n"
           "Window keys: the arrows, Tab and Shift+Tab move a focus ring over the buttons, Space or Enter\n"
           "= next line of dialogue or press the focused button, Escape or Backspace = back key, F1 = menu\n"
           "key, Page Up/Down = page a list, A and S = an event's auto and skip, F11 or Alt+Enter = full\n"
           "screen, F12 = screenshot to the pictures folder; the mouse is a single finger and its wheel\n"
           "scrolls lists. Game controllers: D-pad or left stick = focus, A = press, B = back, Start =\n"
           "menu, X/Y = auto/skip, shoulders = page, right stick or triggers = scroll. The window keeps\n"
           "the size it was left at.\n"
#if SPROUT_DRIVER
           "\n" +
           Driver::commandHelp();
#else
           "\nThis build has no headless driver or bot: --headless, --script and the bot's options are\n"
           "refused.\n";
#endif
}
