#pragma once
// The headless driver: runs the game's frame loop in virtual time, driven by a script of commands,
// one a line. Each command prints one result line; the run stops at the first failed expectation
// (exit 1) or script error (exit 2), else exits 0.
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "base/Random.h"
#include "base/Types.h"
#include "driver/DriverHooks.h"

namespace eng {
class Node;
class MenuItem;
}  // namespace eng

class Driver {
  public:
    static constexpr float kFrameTime = 1.0f / 60;

    explicit Driver(std::ostream& out);

    // Runs the script to its end, `quit`, or the first failure; returns the exit status.
    int run(std::istream& script);
    // Runs one line (blank lines and lines starting with '#' do nothing and succeed).
    CommandResult execute(const std::string& line);
    bool finished() const { return quit_; }

    // Frame loop.
    void advanceFrames(long frames);
    // Whole frames covering `seconds` (rounded to the nearest frame).
    static long framesFor(double seconds);

    // Input, each followed by one frame so that what it asked for takes effect.
    void tapWindow(const eng::Vec2& windowPoint);
    void tapDesign(const eng::Vec2& designPoint);

    // The trees on stage: the running scene, or both scenes of a running transition.
    std::vector<eng::Node*> stageRoots() const;
    // The subtree of `node` in drawing order: children with z < 0, the node, then the other children.
    static void drawingOrder(eng::Node* node, std::vector<eng::Node*>& out);
    // Visible nodes showing a picture / text.
    bool pictureShown(const std::string& name) const;
    bool textShown(const std::string& text) const;
    // Visible, enabled items of enabled menus that match, topmost in drawing order first.
    std::vector<eng::MenuItem*> menuItemsMatching(const std::function<bool(eng::Node*)>& shows) const;
    std::string dumpTree() const;

    std::ostream& out() { return out_; }
    eng::Random& rng() { return rng_; }

    // Splits a script line into words; "double quotes" keep spaces, \" and \\ escape inside them.
    static bool splitWords(const std::string& line, std::vector<std::string>& words, std::string& error);
    // The --help text of the commands.
    static std::string commandHelp();
    // From now on every log line is kept (through the log's sink) for expect-log; call before the game
    // starts so that its first lines are kept too.
    static void keepLog();

  private:
    // A command of the driver's own: its name, arguments for --help, help text and handler.
    struct CoreCommand {
        const char* name;
        const char* usage;
        const char* help;
        CommandResult (Driver::*run)(const std::string& cmd, const std::vector<std::string>& args);
    };
    static const CoreCommand kCoreCommands[];
    // Puts the driver's own commands into the one registry of commands, beside the ones other files add.
    static bool addCoreCommands();
    static const bool coreCommandsAdded;

    CommandResult doAdvance(const std::string& cmd, const std::vector<std::string>& args);
    CommandResult doTap(const std::string& cmd, const std::vector<std::string>& args);
    CommandResult doTapPicture(const std::string& cmd, const std::vector<std::string>& args);
    CommandResult doTapText(const std::string& cmd, const std::vector<std::string>& args);
    CommandResult doWaitPicture(const std::string& cmd, const std::vector<std::string>& args);
    CommandResult doFinishEvents(const std::string& cmd, const std::vector<std::string>& args);
    CommandResult doKey(const std::string& cmd, const std::vector<std::string>& args);
    CommandResult doType(const std::string& cmd, const std::vector<std::string>& args);
    CommandResult doReturnKey(const std::string& cmd, const std::vector<std::string>& args);
    CommandResult doClock(const std::string& cmd, const std::vector<std::string>& args);
    CommandResult doExpectPicture(const std::string& cmd, const std::vector<std::string>& args);
    CommandResult doExpectText(const std::string& cmd, const std::vector<std::string>& args);
    CommandResult doDump(const std::string& cmd, const std::vector<std::string>& args);
    CommandResult doPref(const std::string& cmd, const std::vector<std::string>& args);
    CommandResult doPlayer(const std::string& cmd, const std::vector<std::string>& args);
    CommandResult doMissing(const std::string& cmd, const std::vector<std::string>& args);
    CommandResult doExpectLog(const std::string& cmd, const std::vector<std::string>& args);
    CommandResult doQuit(const std::string& cmd, const std::vector<std::string>& args);

    CommandResult tapMatching(const std::string& what, const std::vector<std::string>& args,
                              const std::function<bool(eng::Node*)>& shows);

    std::ostream& out_;
    eng::Random rng_;
    bool quit_ = false;
};
