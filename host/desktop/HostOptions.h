#pragma once
// Command-line options of the desktop host.
#include <string>
#include <vector>

struct HostOptions {
    bool headless = false;
    bool help = false;
    bool version = false;  // --version: the version line, then exit
    bool verbose = false;  // debug log lines on stderr too
    std::string dataDir;   // empty: $XDG_DATA_HOME/sprout
    std::string contentDir;
    int width = 640, height = 1136;
    bool sizeGiven = false;  // --size was given (else the window takes the size it had last)
    bool seedGiven = false;
    unsigned seed = 0;
    std::string eventId;
    int language = 1;            // 1 simplified, 2 traditional Chinese
    bool languageGiven = false;  // else the language the player chose last (the store's)
    int textureBudgetMb = 96;    // pixel memory the texture cache may keep
    std::string script;          // file, or "-" for standard input
    // --bot: whole playthroughs played by the bot instead of a script.
    bool bot = false;
    std::string strategy;  // empty: the five strategies in turn
    int playthroughs = 1;
    std::vector<int> expectEndings;  // --expect-ending: a playthrough ending elsewhere is a problem
    int maxPlays = 0;  // --max-plays: a playthrough playing one script more often is a problem (0: any)
    int parallel = 0;  // a sweep: games at a time, each in a fresh data directory (0: one after the other)
    std::string report;
    std::vector<std::string> knownMissing;  // lists of pictures and files the content pack still lacks

    // Parses argv; false with `error` set on a bad or unknown option.
    bool parse(const std::vector<std::string>& args, std::string& error);
    static std::string usage();
};
