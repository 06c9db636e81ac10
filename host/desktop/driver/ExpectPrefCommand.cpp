// The driver's `expect-pref KEY VALUE|unset`: fails unless the stored preference holds VALUE.
#include "driver/DriverHooks.h"
#include "platform/UserDefault.h"

namespace {

// Turns the stored value into text by its type and compares that text exactly. A stored integer 7
// matches "7" but not "07", and a boolean matches only "true" or "false", not "1".
CommandResult expectPref(Driver&, const std::vector<std::string>& args) {
    if (args.size() != 2) return CommandResult::error("usage: expect-pref KEY VALUE|unset");
    eng::UserDefault& prefs = eng::UserDefault::instance();
    const std::string& key = args[0];
    std::string value = "unset";
    // A key that isn't stored keeps the text "unset", so one comparison below serves both forms of
    // the command.
    if (prefs.has(key)) {
        switch (prefs.typeOf(key)) {
            case 'b':
                value = prefs.getBool(key) ? "true" : "false";
                break;
            case 'i':
                value = std::to_string(prefs.getInt(key));
                break;
            default:
                value = prefs.getString(key);
                break;
        }
    }
    // The failure line quotes the value found, so a script's output shows what was stored.
    if (value != args[1])
        return CommandResult::failed("expect-pref " + key + " " + args[1] + ": it is \"" + value + "\"");
    return CommandResult::ok("ok expect-pref " + key + "=" + value);
}

const bool registered = DriverCommands::add(
    "expect-pref", "KEY VALUE|unset",
    "fail unless the stored preference KEY holds VALUE (unset: it is not stored)", &expectPref);

}  // namespace
