/*
 * Keeps the command table and the two hooks behind function-local statics, each built on first
 * use. Static registrars in other files call add and install before main, in no fixed order
 * between files, so a plain global here might not be constructed yet.
 */
#include "driver/DriverHooks.h"

namespace {
std::map<std::string, DriverCommands::Entry>& commands() {
    static std::map<std::string, DriverCommands::Entry> table;
    return table;
}
std::unique_ptr<EventDriverHook>& eventHook() {
    static std::unique_ptr<EventDriverHook> hook;
    return hook;
}
PlayerRecordHook::Fn& playerHook() {
    static PlayerRecordHook::Fn fn;
    return fn;
}
}  // namespace

bool DriverCommands::add(const std::string& name, const std::string& usage, const std::string& help,
                         Handler handler) {
    commands()[name] = Entry{usage, help, std::move(handler)};
    return true;
}

const DriverCommands::Entry* DriverCommands::find(const std::string& name) {
    auto it = commands().find(name);
    // The pointer aims into the map, whose entries don't move when others are added; adding the
    // same name again overwrites the entry it points to.
    return it == commands().end() ? nullptr : &it->second;
}

const std::map<std::string, DriverCommands::Entry>& DriverCommands::all() {
    return commands();
}

void EventDriverHook::install(std::unique_ptr<EventDriverHook> hook) {
    eventHook() = std::move(hook);
}
EventDriverHook* EventDriverHook::installed() {
    return eventHook().get();
}

void PlayerRecordHook::install(Fn fn) {
    playerHook() = std::move(fn);
}
const PlayerRecordHook::Fn& PlayerRecordHook::installed() {
    return playerHook();
}

// seedGiven tells an explicit seed of 0 from none.
unsigned DriverSettings::seed = 0;
bool DriverSettings::seedGiven = false;
std::string DriverSettings::eventId;
