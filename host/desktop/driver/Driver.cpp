/*
 * Plays a text script against the running game. run() reads it line by line, execute() splits a
 * line into words and looks the first one up in DriverCommands, and the handler acts on the
 * Director's singletons and returns a CommandResult that decides whether the script goes on. Time
 * is virtual and moves here through advanceFrames(), so input commands deliver their event first
 * and then run a frame. Searches for pictures and texts start from stageRoots() and walk down
 * through visible nodes. The built-in commands enter the shared registry during static
 * initialization, and the log expectations read a list that fills only after keepLog().
 */
#include "driver/Driver.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <set>
#include <sstream>

#include "base/Clock.h"
#include "base/Log.h"
#include "input/KeyDispatcher.h"
#include "input/TextInput.h"
#include "input/TouchDispatcher.h"
#include "menu/Menu.h"
#include "platform/UserDefault.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Transition.h"
#include "window/DesktopKeys.h"

namespace {

using Args = std::vector<std::string>;
using R = CommandResult;

bool parseNumber(const std::string& text, double& value) {
    // An empty string has to be refused here: strtod would stop at its terminator at once, and the
    // test below would accept it as 0.
    if (text.empty()) return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    // The whole text must be consumed, so "12x" fails because end stops at the x. isfinite also
    // turns away "nan", "inf" and overflow such as "1e999", which strtod reads as infinity.
    return end && *end == '\0' && std::isfinite(value);
}

// Durations: up to a day of virtual time.
bool parseSeconds(const std::string& text, double& value) {
    return parseNumber(text, value) && value >= 0 && value <= 86400;
}

bool parseCount(const std::string& text, long& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    value = std::strtol(text.c_str(), &end, 10);
    // A number too large for long is clamped by strtol and still accepted; callers compare it with
    // a real count, so it simply asks for more than there is.
    return end && *end == '\0' && value >= 1;
}

// Rebuilds free text from split words with one space between them, so the script line type a   b
// gives "a b". Runs of spaces survive only inside quotes.
std::string joined(const Args& args, size_t from = 0) {
    std::string s;
    for (size_t i = from; i < args.size(); ++i) s += (i > from ? " " : "") + args[i];
    return s;
}

std::string jsonString(const std::string& s) {
    std::string out = "\"";
    // The bytes are taken as unsigned so that UTF-8 text passes through unchanged. As a signed
    // char, 0xC3 would be -61 and fall into the control character branch below.
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

std::string num(double v) {
    char buf[32];
    // Values closer to zero than 5e-7 print as plain 0, which keeps rounding noise such as -1e-8,
    // and a negative zero, out of the output. The rest keep six significant digits: 123.4567
    // prints as 123.457.
    std::snprintf(buf, sizeof buf, "%.6g", std::fabs(v) < 5e-7 ? 0.0 : v);
    return buf;
}

// The picture NAME, or its second-language variant ("button_x.png" -> "button_x_ft.png"), so that one
// script taps the same buttons in either language.
bool showsOrVariant(const eng::Node* node, const std::string& name) {
    const std::string shown = node->pictureName();
    if (shown == name) return true;
    const size_t dot = name.rfind('.');
    // The suffix goes before the last dot, so "a.b.png" also matches "a.b_ft.png". A name without
    // a dot matches only exactly, and a script that names the _ft picture does not match the plain
    // one.
    return dot != std::string::npos && shown == name.substr(0, dot) + "_ft" + name.substr(dot);
}

// Depth-first search that stops at the first match. An invisible node cuts off its whole branch,
// so a visible child of a hidden parent does not count. Ancestors of the starting node are not
// looked at, which is why searches begin at the stage roots or check the item's visibility first.
bool subtreeShows(eng::Node* node, const std::function<bool(eng::Node*)>& shows) {
    if (!node->isVisible()) return false;
    if (shows(node)) return true;
    for (eng::Node* child : node->getChildren())
        if (subtreeShows(child, shows)) return true;
    return false;
}

// The list lives inside the function so that it is constructed on first use, whichever of the log
// sink or doExpectLog() comes first.
std::vector<std::string>& keptLog() {
    static std::vector<std::string> lines;
    return lines;
}

}  // namespace

// Lines logged before this call are not kept, so expect-log and expect-no-log can judge only what
// came after it.
void Driver::keepLog() {
    eng::Log::setSink([](const std::string& line) { keptLog().push_back(line); });
}

// The seed is read once, here, so DriverSettings::seed must be set before the Driver is
// constructed to affect its random answers.
Driver::Driver(std::ostream& out) : out_(out), rng_(DriverSettings::seed) {}

// Rounds to the nearest frame: 0.5 s is 30 frames, 0.01 s (0.6) is one, and 0.008 s (0.48) is
// none.
long Driver::framesFor(double seconds) {
    return static_cast<long>(std::llround(seconds * 60.0));
}

// Stops early once the Director has ended, so callers cannot assume that all the requested frames
// ran.
void Driver::advanceFrames(long frames) {
    eng::Director& d = eng::Director::instance();
    for (long i = 0; i < frames && !d.isEnded(); ++i) d.mainLoop(kFrameTime);
}

void Driver::tapDesign(const eng::Vec2& p) {
    DesktopKeys::pointerUsed();  // a finger: the focus ring hides
    auto& touch = eng::Director::instance().touchDispatcher();
    // Down and up are both delivered before the frame runs, so the game sees a completed tap with
    // no frame in between.
    touch.touchDown(p);
    touch.touchUp(p);
    advanceFrames(1);
}

void Driver::tapWindow(const eng::Vec2& w) {
    tapDesign(eng::Director::instance().convertToDesign(w));
}

// The nodes from which searches and dumps start. During a transition the running scene is only the
// wrapper, so the incoming and outgoing scenes are returned instead, incoming first;
// doFinishEvents() relies on that order when it takes the front one. With no running scene the
// list is empty and searches find nothing.
std::vector<eng::Node*> Driver::stageRoots() const {
    eng::Scene* running = eng::Director::instance().runningScene();
    if (!running) return {};
    if (auto* t = dynamic_cast<eng::TransitionScene*>(running)) {
        std::vector<eng::Node*> roots;
        if (t->inScene()) roots.push_back(t->inScene());
        if (t->outScene()) roots.push_back(t->outScene());
        return roots;
    }
    return {running};
}

// Compares the exact name, unlike the tap and wait commands, which go through showsOrVariant().
bool Driver::pictureShown(const std::string& name) const {
    for (eng::Node* root : stageRoots())
        if (subtreeShows(root, [&](eng::Node* n) { return n->pictureName() == name; })) return true;
    return false;
}

bool Driver::textShown(const std::string& text) const {
    for (eng::Node* root : stageRoots())
        if (subtreeShows(root, [&](eng::Node* n) { return n->displayedText() == text; })) return true;
    return false;
}

// Returns the buttons that can be tapped, topmost first. The stage is flattened in drawing order
// and read backwards, because what is drawn last lies on top. With two matches, the one drawn
// later is therefore number 1 for tapMatching().
std::vector<eng::MenuItem*> Driver::menuItemsMatching(const std::function<bool(eng::Node*)>& shows) const {
    std::vector<eng::Node*> order;
    for (eng::Node* root : stageRoots()) Driver::drawingOrder(root, order);
    std::vector<eng::MenuItem*> found;
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        auto* item = dynamic_cast<eng::MenuItem*>(*it);
        if (!item || !item->isEnabled() || !item->isVisibleOnStage()) continue;
        // An enabled item is not enough: it must sit directly in a menu that is itself enabled and
        // running, otherwise it is skipped.
        auto* menu = dynamic_cast<eng::Menu*>(item->getParent());
        if (!menu || !menu->isEnabled() || !menu->isRunning()) continue;
        // The picture or text may be on the item itself or on a visible node beneath it, such as a
        // label inside a button.
        if (subtreeShows(item, shows)) found.push_back(item);
    }
    return found;
}

// Writes one JSON object per node, parents before their children. Hidden nodes are included and
// marked by "visible", unlike in the searches. x and y are the node's own position, while cx and
// cy are its centre in world space; the tap command takes window pixels, so these need converting
// first.
std::string Driver::dumpTree() const {
    std::ostringstream os;
    std::function<void(eng::Node*, int, const std::string&)> walk = [&](eng::Node* n, int depth,
                                                                        const std::string& path) {
        eng::Size size = n->getContentSize();
        eng::Vec2 centre = n->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
        os << "{\"depth\":" << depth << ",\"path\":" << jsonString(path)
           << ",\"class\":" << jsonString(n->className()) << ",\"picture\":" << jsonString(n->pictureName())
           << ",\"text\":" << jsonString(n->displayedText()) << ",\"x\":" << num(n->getPositionX())
           << ",\"y\":" << num(n->getPositionY()) << ",\"width\":" << num(size.width)
           << ",\"height\":" << num(size.height) << ",\"cx\":" << num(centre.x) << ",\"cy\":" << num(centre.y)
           << ",\"visible\":" << (n->isVisible() ? "true" : "false")
           << ",\"opacity\":" << int(n->getOpacity()) << ",\"tag\":" << n->getTag()
           << ",\"z\":" << n->getZOrder() << "}\n";
        const auto& children = n->getChildren();
        // The path is made of child indexes in stored order: "0/2/1" is the second child of the
        // third child of the first root. Adding or reordering children changes the paths.
        for (size_t i = 0; i < children.size(); ++i)
            walk(children[i], depth + 1, path + "/" + std::to_string(i));
    };
    auto roots = stageRoots();
    // During a transition there are two trees, told apart by a path that starts with 0 or 1.
    for (size_t i = 0; i < roots.size(); ++i) walk(roots[i], 0, std::to_string(i));
    return os.str();
}

// Splits at spaces, tabs and carriage returns. A quote opens a quoted word only at the word's
// start, so a"b c" gives the two words a"b and c". A pair of quotes with nothing between them
// gives an empty word. On an unclosed quote it returns false, and words holds those finished
// before it.
bool Driver::splitWords(const std::string& line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size()) break;
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) c = line[i++];
                word += c;
            }
            if (!closed) {
                error = "unclosed quote";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
        }
        words.push_back(word);
    }
    return true;
}

// Shared by tap-picture and tap-text; what is the command's name for the messages and shows
// decides which nodes match. The tap is a real touch at the button's centre, not a direct
// activation of the item, so it passes through the touch dispatcher like any other.
CommandResult Driver::tapMatching(const std::string& what, const Args& args,
                                  const std::function<bool(eng::Node*)>& shows) {
    if (args.empty() || args.size() > 2) return R::error("usage: " + what + " NAME [N]");
    long n = 1;
    if (args.size() == 2 && !parseCount(args[1], n))
        return R::error(what + ": N must be a whole number from 1");
    auto items = menuItemsMatching(shows);
    if (items.size() < static_cast<size_t>(n))
        return R::failed(what + " " + args[0] + ": " + std::to_string(items.size()) +
                         " matching button(s) on stage, wanted number " + std::to_string(n));
    // n is at least 1 by parseCount() and no more than the number of items by the test above, so
    // the index is in range.
    eng::MenuItem* item = items[static_cast<size_t>(n - 1)];
    eng::Size s = item->getContentSize();
    eng::Vec2 centre = item->convertToWorldSpace(eng::Vec2(s.width / 2, s.height / 2));
    // The centre goes to window pixels and tapWindow() converts it back, so the reported position
    // is in the same units as the tap command's X and Y.
    eng::Vec2 window = eng::Director::instance().convertToWindow(centre);
    tapWindow(window);
    return R::ok("ok " + what + " " + args[0] + " at " + num(window.x) + " " + num(window.y));
}

// The driver's own commands, in the order --help lists them.
const Driver::CoreCommand Driver::kCoreCommands[] = {
    {"advance", "S", "run the game for S seconds of virtual time in 1/60 s frames", &Driver::doAdvance},
    {"tap", "X Y", "touch down and up at window pixel (X, Y), origin top-left; then one frame",
     &Driver::doTap},
    {"tap-picture", "NAME [N]",
     "tap the visible, enabled button (menu item) showing picture or frame NAME"
     "\n                           (or its second-language variant NAME_ft), topmost in drawing order, or"
     "\n                           the N-th from the top",
     &Driver::doTapPicture},
    {"tap-text", "TEXT [N]", "the same for a button holding a label with text TEXT", &Driver::doTapText},
    {"wait-picture", "NAME S", "advance until a visible node shows NAME (or NAME_ft); fail after S seconds",
     &Driver::doWaitPicture},
    {"finish-events", "S [first|random] [until PICTURE]",
     "answer story events on stage as a player would (first option, or drawn"
     "\n                           from --seed) until none is left; fail after S seconds. With until:"
     "\n                           stop once PICTURE shows (NAME* for a name's start)",
     &Driver::doFinishEvents},
    {"key", "back|menu", "the back or menu key; then one frame", &Driver::doKey},
    {"type", "TEXT", "type into the focused text field; then one frame", &Driver::doType},
    {"return", "", "the return key in the focused text field; then one frame", &Driver::doReturnKey},
    {"clock", "T", "pin the wall clock at T seconds since the epoch", &Driver::doClock},
    {"expect-picture", "NAME", "fail unless a visible node shows picture NAME", &Driver::doExpectPicture},
    {"expect-text", "TEXT", "fail unless a visible node shows text TEXT", &Driver::doExpectText},
    {"dump", "", "the scene tree, one JSON object a line", &Driver::doDump},
    {"pref", "KEY", "the stored preference KEY", &Driver::doPref},
    {"player", "", "the player record's slot string, then its world string", &Driver::doPlayer},
    {"missing", "[allow]",
     "the number of missing-picture and missing-file log lines so far; fails"
     "\n                           when there is any, unless allowed",
     &Driver::doMissing},
    {"expect-log", "TEXT", "fail unless a log line so far (any level) holds TEXT", &Driver::doExpectLog},
    {"expect-no-log", "TEXT", "fail if a log line so far holds TEXT", &Driver::doExpectLog},
    {"quit", "", "end the script", &Driver::doQuit},
};

CommandResult Driver::doAdvance(const std::string& /*cmd*/, const Args& args) {
    eng::Director& director = eng::Director::instance();
    double s;
    if (args.size() != 1 || !parseSeconds(args[0], s)) return R::error("usage: advance SECONDS (0..86400)");
    advanceFrames(framesFor(s));
    // The total frame count is reported, not the frames of this command, so a script's output
    // shows where the game stands even if it ended early.
    return R::ok("ok advance " + args[0] + " frame " + std::to_string(director.totalFrames()));
}

CommandResult Driver::doTap(const std::string& /*cmd*/, const Args& args) {
    double x, y;
    if (args.size() != 2 || !parseNumber(args[0], x) || !parseNumber(args[1], y))
        return R::error("usage: tap X Y");
    tapWindow(eng::Vec2(static_cast<float>(x), static_cast<float>(y)));
    return R::ok("ok tap " + args[0] + " " + args[1]);
}

CommandResult Driver::doTapPicture(const std::string& cmd, const Args& args) {
    // The lambda refers to args[0], hence the check for emptiness; tapMatching() refuses an empty
    // list before it searches.
    return tapMatching(cmd, args, [&](eng::Node* n) { return !args.empty() && showsOrVariant(n, args[0]); });
}

CommandResult Driver::doTapText(const std::string& cmd, const Args& args) {
    return tapMatching(cmd, args,
                       [&](eng::Node* n) { return !args.empty() && n->displayedText() == args[0]; });
}

CommandResult Driver::doWaitPicture(const std::string& /*cmd*/, const Args& args) {
    eng::Director& director = eng::Director::instance();
    double s;
    if (args.size() != 2 || !parseSeconds(args[1], s)) return R::error("usage: wait-picture NAME SECONDS");
    const long limit = framesFor(s);
    // The stage is checked before each advance, so S = 0 checks once without moving time, and S =
    // 1 allows 60 frames and 61 checks. A picture first seen after 90 frames is reported as 1.5 s.
    for (long f = 0;; ++f) {
        bool shown = false;
        for (eng::Node* root : stageRoots())
            shown = shown || subtreeShows(root, [&](eng::Node* n) { return showsOrVariant(n, args[0]); });
        if (shown) return R::ok("ok wait-picture " + args[0] + " after " + num(f / 60.0) + " s");
        if (f >= limit || director.isEnded()) break;
        advanceFrames(1);
    }
    return R::failed("wait-picture " + args[0] + ": not shown within " + args[1] + " s");
}

// Alternates between looking for an event and letting the installed hook answer it, until no event
// is left, the "until" picture shows, the time is up or the game ends. With no event on stage at
// the start and no "until", it succeeds at once with 0 answers.
CommandResult Driver::doFinishEvents(const std::string& /*cmd*/, const Args& args) {
    eng::Director& director = eng::Director::instance();
    double s;
    // "until PICTURE" at the end stops at the first answer after which PICTURE shows ("NAME*": a
    // picture whose name starts with NAME).
    Args words = args;
    std::string until;
    // The pair is cut off the end before the other words are checked: "5 random until map*" leaves
    // "5 random" and sets until to "map*".
    if (words.size() >= 2 && words[words.size() - 2] == "until") {
        until = words.back();
        words.resize(words.size() - 2);
    }
    if (words.empty() || words.size() > 2 || !parseSeconds(words[0], s) ||
        (words.size() == 2 && words[1] != "first" && words[1] != "random"))
        return R::error("usage: finish-events SECONDS [first|random] [until PICTURE]");
    const bool random = words.size() == 2 && words[1] == "random";
    // Looks for the "until" picture, by showsOrVariant() for a full name or by its beginning when
    // the name ends in *. rfind(start, 0) can match only at position 0, so it is a starts-with
    // test.
    auto reached = [&]() {
        if (until.empty()) return false;
        if (until.back() != '*') {
            for (eng::Node* root : stageRoots())
                if (subtreeShows(root, [&](eng::Node* n) { return showsOrVariant(n, until); })) return true;
            return false;
        }
        const std::string start = until.substr(0, until.size() - 1);
        for (eng::Node* root : stageRoots())
            if (subtreeShows(root, [&](eng::Node* n) { return n->pictureName().rfind(start, 0) == 0; }))
                return true;
        return false;
    };
    EventDriverHook* hook = EventDriverHook::installed();
    // A hook decides for itself whether a root holds an event. Without one, a visible node of
    // class EventLayer counts, which lets the command report that it cannot answer instead of
    // claiming success.
    auto eventOnStage = [&]() {
        for (eng::Node* root : stageRoots()) {
            if (hook) {
                if (hook->eventOnStage(root)) return true;
            } else if (subtreeShows(
                           root, [](eng::Node* n) { return std::string(n->className()) == "EventLayer"; })) {
                return true;
            }
        }
        return false;
    };
    // Chooses among n options. A single option, or the "first" mode, returns 0 without drawing
    // from rng_, so such steps do not shift the random sequence of a seed.
    auto pick = [&](int n) {
        if (n <= 1 || !random) return 0;
        return rng_.uniformInt(0, n - 1);
    };
    const long limit = framesFor(s);
    // The limit is measured on the Director's frame count because the hook is handed the driver
    // and may run frames itself. For S = 2, those frames count towards the 120 as well.
    const long start = static_cast<long>(director.totalFrames());
    int answers = 0;
    while (eventOnStage()) {
        if (reached())
            return R::ok("ok finish-events " + std::to_string(answers) + " answer(s), " + until + " shows");
        if (!hook)
            return R::failed("finish-events: a story event is on stage but no event player is hooked up");
        if (static_cast<long>(director.totalFrames()) - start >= limit)
            return R::failed("finish-events: events still on stage after " + words[0] + " s");
        // There is a root to take, since eventOnStage() has just found an event under one.
        eng::Node* root = stageRoots().front();
        const uint64_t before = director.totalFrames();
        if (hook->answer(root, *this, pick)) ++answers;
        // Time goes on even when an answer took no frame, so the limit always comes.
        if (director.totalFrames() == before) advanceFrames(1);
        if (director.isEnded()) break;
    }
    if (!until.empty()) return R::failed("finish-events: the events ended before " + until + " showed");
    return R::ok("ok finish-events " + std::to_string(answers) + " answer(s)");
}

CommandResult Driver::doKey(const std::string& /*cmd*/, const Args& args) {
    eng::Director& director = eng::Director::instance();
    if (args.size() != 1 || (args[0] != "back" && args[0] != "menu")) return R::error("usage: key back|menu");
    director.keyDispatcher().dispatch(args[0] == "back" ? eng::KeyDispatcher::Key::Back
                                                        : eng::KeyDispatcher::Key::Menu);
    advanceFrames(1);
    return R::ok("ok key " + args[0]);
}

// Unquoted words are put back together with single spaces; a text with leading or repeated spaces
// needs quotes.
CommandResult Driver::doType(const std::string& /*cmd*/, const Args& args) {
    eng::Director& director = eng::Director::instance();
    if (args.empty()) return R::error("usage: type TEXT");
    if (!director.textInput().insertText(joined(args))) return R::failed("type: no text field has the focus");
    advanceFrames(1);
    return R::ok("ok type");
}

CommandResult Driver::doReturnKey(const std::string& /*cmd*/, const Args& args) {
    eng::Director& director = eng::Director::instance();
    if (!args.empty()) return R::error("usage: return");
    if (!director.textInput().returnKey()) return R::failed("return: no text field has the focus");
    advanceFrames(1);
    return R::ok("ok return");
}

// Takes any finite number, including fractions and negative values, since only parseNumber()
// checks it.
CommandResult Driver::doClock(const std::string& /*cmd*/, const Args& args) {
    double t;
    if (args.size() != 1 || !parseNumber(args[0], t)) return R::error("usage: clock SECONDS");
    eng::Clock::pin(t);
    return R::ok("ok clock " + args[0]);
}

CommandResult Driver::doExpectPicture(const std::string& /*cmd*/, const Args& args) {
    if (args.size() != 1) return R::error("usage: expect-picture NAME");
    if (!pictureShown(args[0])) return R::failed("expect-picture " + args[0] + ": not shown");
    return R::ok("ok expect-picture " + args[0]);
}

CommandResult Driver::doExpectText(const std::string& /*cmd*/, const Args& args) {
    if (args.empty()) return R::error("usage: expect-text TEXT");
    std::string text = joined(args);
    if (!textShown(text)) return R::failed("expect-text " + text + ": not shown");
    return R::ok("ok expect-text " + text);
}

CommandResult Driver::doDump(const std::string& /*cmd*/, const Args& args) {
    if (!args.empty()) return R::error("usage: dump");
    std::string tree = dumpTree();
    out_ << tree;
    long lines = 0;
    // Counting line breaks counts nodes: jsonString() escapes those inside class names, pictures
    // and texts, so just the one that ends each object remains.
    for (char c : tree) lines += c == '\n';
    return R::ok("ok dump " + std::to_string(lines) + " node(s)");
}

CommandResult Driver::doPref(const std::string& /*cmd*/, const Args& args) {
    if (args.size() != 1) return R::error("usage: pref KEY");
    auto& prefs = eng::UserDefault::instance();
    // An unset key is a successful answer, not a failure, so a script can show that nothing was
    // stored.
    if (!prefs.has(args[0])) return R::ok(args[0] + " (unset)");
    std::string value;
    if (prefs.typeOf(args[0]) == 'b') {
        value = prefs.getBool(args[0]) ? "true" : "false";
    } else {
        // One line: line breaks in stored text are shown escaped.
        for (char c : prefs.getString(args[0])) value += c == '\n' ? std::string("\\n") : std::string(1, c);
    }
    return R::ok(args[0] + "=" + value);
}

CommandResult Driver::doPlayer(const std::string& /*cmd*/, const Args& args) {
    if (!args.empty()) return R::error("usage: player");
    const auto& hook = PlayerRecordHook::installed();
    // Without an installed hook the result is empty, and run() prints nothing for an empty
    // successful result.
    if (!hook) return R::ok("");
    auto strings = hook();
    return R::ok(strings.first + "\n" + strings.second);
}

// With "allow" the counts are only reported; without it, one missing picture or file is enough to
// fail and end the script.
CommandResult Driver::doMissing(const std::string& /*cmd*/, const Args& args) {
    if (args.size() > 1 || (args.size() == 1 && args[0] != "allow"))
        return R::error("usage: missing [allow]");
    const std::string counts = "missing pictures " + std::to_string(eng::Log::missingPictures()) +
                               ", missing files " + std::to_string(eng::Log::missingFiles());
    if (args.empty() && (eng::Log::missingPictures() > 0 || eng::Log::missingFiles() > 0))
        return R::failed(counts);
    return R::ok(counts);
}

// Serves both expect-log and expect-no-log, told apart by cmd, which is why handlers are given the
// command's name. The first kept line that contains the text settles it: success for one, failure
// for the other. The match is a case-sensitive substring.
CommandResult Driver::doExpectLog(const std::string& cmd, const Args& args) {
    if (args.empty()) return R::error("usage: " + cmd + " TEXT");
    const std::string text = joined(args);
    const bool wanted = cmd == "expect-log";
    for (const std::string& logged : keptLog()) {
        if (logged.find(text) == std::string::npos) continue;
        if (wanted) return R::ok("ok expect-log " + text);
        return R::failed("expect-no-log " + text + ": logged \"" + logged + "\"");
    }
    if (wanted) return R::failed("expect-log " + text + ": no such log line");
    return R::ok("ok expect-no-log " + text);
}

CommandResult Driver::doQuit(const std::string& /*cmd*/, const Args& args) {
    if (!args.empty()) return R::error("usage: quit");
    quit_ = true;
    return R::ok("ok quit");
}

// Runs one script line, without touching the output or the line count, which belong to run(). The
// handler gets the words after the command name.
CommandResult Driver::execute(const std::string& rawLine) {
    std::string line = rawLine;
    // Scripts with Windows line ends leave a carriage return after getline; removing it keeps it
    // out of the error text and out of an unclosed quoted word.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    Args words;
    std::string why;
    if (!splitWords(line, words, why)) return R::error(why + ": " + line);
    // Blank lines and comments give an empty success, which run() skips. A # counts only at the
    // start of the first word: in "tap 1 2 # x" the last two words become arguments and tap
    // reports its usage.
    if (words.empty() || words[0][0] == '#') return R::ok("");
    const DriverCommands::Entry* command = DriverCommands::find(words[0]);
    if (!command) return R::error("unknown command: " + words[0]);
    return command->handler(*this, Args(words.begin() + 1, words.end()));
}

// Registers the table's entries with the same handler form as other commands. Each lambda keeps
// its own copy of the method pointer and the name, and calls the method on the driver that
// execute() passes in.
bool Driver::addCoreCommands() {
    for (const CoreCommand& c : kCoreCommands) {
        const auto run = c.run;
        const std::string name = c.name;
        DriverCommands::add(c.name, c.usage, c.help, [run, name](Driver& driver, const Args& args) {
            return (driver.*run)(name, args);
        });
    }
    return true;
}

// Exists for its initializer, which does the registering during static initialization. It must
// stay below kCoreCommands, because statics in one source file are initialized in order of
// definition.
const bool Driver::coreCommandsAdded = Driver::addCoreCommands();

// Returns the exit status: 0 at the end of the script, on quit or when the game ends, 1 for a
// failed command and 2 for a script error. The first failure stops the script, so later lines are
// not run.
int Driver::run(std::istream& script) {
    std::string line;
    long number = 0;
    while (!quit_ && std::getline(script, line)) {
        // Blank and comment lines are counted too, so the number in an error message matches the
        // script's own lines.
        ++number;
        CommandResult result = execute(line);
        if (result.line.empty() && result.status == CommandResult::Status::Ok) continue;
        // The first six characters of the error line are replaced by a prefix with the line
        // number, so this offset depends on how CommandResult::error() begins its text. std::endl
        // flushes, so a reader sees each result while the script is still running.
        if (result.status == CommandResult::Status::ScriptError)
            out_ << "ERROR line " << number << ": " << result.line.substr(6) << std::endl;
        else
            out_ << result.line << std::endl;
        if (result.status == CommandResult::Status::Failed) return 1;
        if (result.status == CommandResult::Status::ScriptError) return 2;
        if (eng::Director::instance().isEnded()) {
            out_ << "ok the game has ended" << std::endl;
            break;
        }
    }
    return 0;
}

// Lists the built-in commands in table order, then other registered ones, using the set of core
// names to avoid printing a command twice.
std::string Driver::commandHelp() {
    std::string h = "Script commands (one a line; \"quotes\" keep spaces; # starts a comment):\n";
    auto list = [&h](const std::string& name, const DriverCommands::Entry& entry) {
        std::string head = "  " + name + (entry.usage.empty() ? "" : " " + entry.usage);
        // Help text starts in column 27. "  tap X Y" is 9 characters and gets 18 spaces; a head of
        // 27 or more stays on its own line with the help below it. Multi-line help in the table is
        // indented by hand to the same column, so change both together.
        if (head.size() < 27)
            head.resize(27, ' ');
        else
            head += "\n" + std::string(27, ' ');
        h += head + entry.help + "\n";
    };
    std::set<std::string> core;
    for (const CoreCommand& c : kCoreCommands) {
        core.insert(c.name);
        if (const DriverCommands::Entry* entry = DriverCommands::find(c.name)) list(c.name, *entry);
    }
    for (const auto& [name, entry] : DriverCommands::all())
        if (!core.count(name)) list(name, entry);
    h += "Each command prints one result line (ok..., FAIL..., ERROR...). Exit status: 0 all succeeded,\n"
         "1 a failed expectation, 2 a script error (unknown command, bad arguments).\n";
    return h;
}

// Appends the nodes from back to front: children with negative z, the node itself, then the other
// children. Children with z of -1, 0 and 2 give -1, node, 0, 2. The first loop stops at the first
// child that is not negative, so it relies on the children being sorted by z.
void Driver::drawingOrder(eng::Node* node, std::vector<eng::Node*>& out) {
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i) drawingOrder(children[i], out);
    out.push_back(node);
    for (; i < children.size(); ++i) drawingOrder(children[i], out);
}
