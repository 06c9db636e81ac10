#pragma once
// Extension points of the headless driver. Other parts of the game add driver commands and hooks
// from their own files in host/desktop/ with a static registrar, e.g.
//   static const bool registered = DriverCommands::add("screenshot", "FILE", "…", &screenshotCommand);
// (sprout links host/desktop whole, so such files need no other reference).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Types.h"

namespace eng {
class Node;
}

class Driver;

// The outcome of one command: its result line and whether it succeeded.
struct CommandResult {
    enum class Status { Ok, Failed, ScriptError };
    Status status = Status::Ok;
    std::string line;

    static CommandResult ok(std::string line = "ok") { return {Status::Ok, std::move(line)}; }
    static CommandResult failed(std::string why) { return {Status::Failed, "FAIL " + std::move(why)}; }
    static CommandResult error(std::string why) { return {Status::ScriptError, "ERROR " + std::move(why)}; }
};

class DriverCommands {
  public:
    using Handler = std::function<CommandResult(Driver& driver, const std::vector<std::string>& args)>;
    struct Entry {
        std::string usage;
        std::string help;
        Handler handler;
    };
    // Adds (or replaces) the command `name`; `usage` lists its arguments for --help.
    static bool add(const std::string& name, const std::string& usage, const std::string& help,
                    Handler handler);
    static const Entry* find(const std::string& name);
    static const std::map<std::string, Entry>& all();
};

// What finish-events needs from the story-event player.
class EventDriverHook {
  public:
    virtual ~EventDriverHook() = default;
    // True while a story event is on stage.
    virtual bool eventOnStage(eng::Node* root) = 0;
    // Makes one answer as a player would (taps its bubble, its narration cover, or an option through
    // driver.tapDesign); `pickOption(n)` chooses among n options (the first, or a seeded draw).
    // Returns false when it cannot answer.
    virtual bool answer(eng::Node* root, Driver& driver, const std::function<int(int n)>& pickOption) = 0;

    static void install(std::unique_ptr<EventDriverHook> hook);
    static EventDriverHook* installed();
};

// The player record as the two save strings would hold it now (slot string, world string).
struct PlayerRecordHook {
    using Fn = std::function<std::pair<std::string, std::string>()>;
    static void install(Fn fn);
    static const Fn& installed();
};

// Options given to the driver that the game may read.
struct DriverSettings {
    static unsigned seed;  // --seed N (0 when not given)
    static bool seedGiven;
    static std::string eventId;  // --event ID (empty when not given)
};
