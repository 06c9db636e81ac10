// lint [--pack-only] [--language N] DIR: proves a built content pack whole. Prints one line per problem
// and exits 1 when there is one. --pack-only checks only what the pack's own tables, plists and scripts
// name (for small test packs), not the pictures, sheets and events the game itself asks for.
// --language 2 checks the pack as the second language sees it: every file has its "_ft" variant, and a
// name the game opens reads that variant (frames of "_ft" sheets answer to their plain names).
// --phrases FILE (with --language 2) reads the Taiwan word table: a "_ft" table, script or plist that
// the table would still change, or that holds one of its banned words, is a problem.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "AudioCheck.h"
#include "CastNumbers.h"
#include "Command.h"
#include "ScenePlaces.h"
#include "base/Log.h"
#include "common/PhraseTable.h"
#include "common/Text.h"
#include "data/CSVParse.h"
#include "foundation/GamePictures.h"
#include "platform/Plist.h"

namespace {

// The most a reward row may move one value (the game holds a larger one at this).
constexpr long long kRewardLimit = 100000;

namespace fs = std::filesystem;
using Row = std::vector<std::string>;

// Frame sheets the screens load.
const char* const kGameSheets[] = {
    "PPhotoText_default.plist",       "PPhotoUsual_default.plist",
    "P_clothbutton_default.plist",    "Pclothes_default.plist",
    "PcommentText_default.plist",     "PcommentUsual_default.plist",
    "PexcuteLayerText_default.plist", "PexcuteLayerUsual_default.plist",
    "PgameBeganText_default.plist",   "PgameBeganUsual_default.plist",
    "PgameTurn_default.plist",        "PmainlayerText_default.plist",
    "PmainlayerUsual_default.plist",  "PnewgameText_default.plist",
    "PnewgameUsual_default.plist",    "Pstate_default.plist",
    "character_1_default.plist",      "pScheduleText_default.plist",
    "pScheduleUsual_default.plist",   "pcard_default.plist",
    "pstoyText_default.plist",        "pstoyUsual_default.plist",
};

// Data files the game opens by name.
const char* const kGameFiles[] = {
    "reward.csv",
    "workbook.csv",
    "goout.csv",
    "celebration.csv",
    "talk.csv",
    "end.csv",
    "fortune-telling.csv",
    "AttributeName.plist",
    "RBS.plist",
    "Clothes.plist",
    "accessories.plist",
    "toufa.plist",
    "Appliance.plist",
    "Candy.plist",
    "LockClasses.plist",
    "MonthComments.plist",
    "Mission.plist",
    "missions.plist",
    "FirstEvent.plist",
    "DailyEvent.plist",
    "EndEvent.plist",
    "runkup10.plist",
    "runkup30.plist",
    "emotePosition.plist",
    "CourseFigure.plist",
    "charactername.plist",
    "speakername.plist",
    "classname.plist",
    "photoEndArray.plist",
    "gameresult.plist",
    "rolling_raffle.plist",
    "tipstrings.plist",
    "snow.plist",
    "captions.plist",
    "NoMoneyEvent.plist",
    "EventVariants.plist",
};

// The first reward row of each class. A class takes four rows, one a level, so 5 stands for rows 5
// to 8 and the eight classes fill rows 1 to 32.
const int kClasses[] = {1, 5, 9, 13, 17, 21, 25, 29};
// The first reward row of each job. 33 has one level; the others have two, so 34 stands for rows
// 34 and 35.
const int kJobs[] = {33, 34, 36, 38, 40, 42, 44, 46};
// The attribute keys the tables may use. A key outside this list is reported in
// AttributeName.plist, and in talk.csv unless it is one of the talks' other conditions or people.
const char* const kAttributes[] = {"physical_power", "iq",       "force", "magic",          "glamour",
                                   "temperament",    "morality", "feel",  "thoughtfulness", "sin",
                                   "popularity",     "tired",    "coins"};

// Event ids the game raises by number, with what raises them.
struct FixedEvents {
    // Both ends belong to the range; a single event has from equal to to.
    int from, to;
    const char* why;
};
// checkNamedEvents asks for a script for each id in these ranges, unless --pack-only is given. An
// id that is not listed here is only asked for when a table or plist of the pack names it, so a
// new event raised by number belongs here.
const FixedEvents kGameEvents[] = {
    {2, 2, "the first event"},
    {5, 7, "the tutorials"},
    {39, 39, "the head-dress tutorial"},
    {8, 9, "the town map"},
    {40, 42, "the town map"},
    {10, 10, "the holiday trip"},
    {12, 26, "the festivals"},
    {27, 29, "the birthday"},
    {30, 30, "the tiredness warning"},
    {31, 31, "the lack of money"},
    {32, 34, "illness and hospital"},
    {36, 37, "the hospital and the birthday checks"},
    {101, 101, "the hub"},
    {7301, 7301, "the hub"},
    {201, 270, "the talks"},
    {313, 313, "the lack of money"},
    {323, 323, "the lack of money"},
    {333, 333, "the lack of money"},
    {343, 343, "the lack of money"},
    {353, 353, "the lack of money"},
    {363, 363, "the lack of money"},
    {373, 373, "the lack of money"},
    {383, 383, "the lack of money"},
    {487, 488, "the lack of money"},
    {501, 524, "the holiday trips"},
    {701, 750, "the endings"},
    {7121, 7122, "the endings"},
    {1001, 1003, "the dessert shop"},
    {9001, 9003, "the goods shop"},
    {1101, 1132, "the fortune hut"},
    {3001, 3003, "place 3"},
    {3006, 3009, "place 3"},
    {3403, 3403, "the town map (it opens place 8)"},
    {4001, 4008, "the shopping street"},
    {5001, 5003, "place 5"},
    {5008, 5012, "place 5"},
    {6001, 6008, "place 6"},
    {7001, 7003, "place 7"},
    {7005, 7009, "place 7"},
    {8001, 8008, "place 8"},
    {12001, 12008, "place 17"},
    {18001, 18010, "place 18"},
    {8201, 8245, "the castle"},
};

// The backgrounds of the screens that raise events by number, where the events play over them.
struct RaisedOver {
    // Both ends belong to the range.
    int from, to;
    const char* background;
};
// Backgrounds are written as ScenePlaces expects them, as a picture name without its extension or
// as a screen's name. An event with no entry here and none through the course plists has an
// unknown background, and its lines before the first scene row go unchecked.
const RaisedOver kRaisedOver[] = {
    {101, 101, "hub"},    {7301, 7301, "hub"},  {201, 270, "hub"},
    {4001, 4008, "bg_4"}, {5001, 5012, "bg_5"}, {8201, 8245, "bg_2"},
};

// Animation frames each course or competition animation plays.
const std::map<int, std::vector<int>> kAnimationFrames = {
    {1, {1, 2, 3}},        {2, {1, 2, 3}},        {3, {1, 2, 3, 4, 5}}, {4, {1, 2, 3}},
    {5, {1, 2, 3}},        {6, {1, 2, 3, 4}},     {7, {1, 2, 3}},       {8, {1, 2, 3, 4}},
    {9, {1, 2, 3}},        {10, {1, 2, 3}},       {11, {1, 2, 3}},      {12, {1, 2, 3, 4, 5}},
    {13, {1, 2, 3, 4, 5}}, {14, {1, 2, 3, 4, 5}}, {15, {1, 2, 3}},      {16, {1, 2, 3}},
    {17, {1, 2, 3}},       {18, {1, 2, 3}},       {19, {1, 2, 3}},      {20, {1, 2, 3, 4}},
    {21, {1, 2}},
};

// Markers kept among the seen events that are not scripts.
const std::set<std::string> kSeenMarkers = {"99937", "99837", "chengzhu"};

// The commands checkScript accepts. A new one needs an entry here and, when it names pictures,
// sounds or rewards, a branch in checkScript too; otherwise its arguments go unchecked.
const std::set<std::string> kCommands = {"scene", "music", "emote", "move",   "in",     "out", "say",
                                         "word",  "cgin",  "cgout", "reward", "choose", "fin"};

// Empty pieces are kept, so the result has one piece more than there are separators: "1||go||"
// gives "1", "go" and "", and an empty text gives one empty piece. Callers that want no blanks
// skip them themselves. sep must not be empty, or the search would never move on.
std::vector<std::string> split(const std::string& s, const std::string& sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t p = s.find(sep, start);
        parts.push_back(s.substr(start, p == std::string::npos ? std::string::npos : p - start));
        if (p == std::string::npos) break;
        start = p + sep.size();
    }
    return parts;
}

// A whole decimal integer (optional sign), as the tables write ids and amounts.
bool isInteger(const std::string& text) {
    const std::string t = tools::trim(text);
    size_t i = (!t.empty() && (t[0] == '-' || t[0] == '+')) ? 1 : 0;
    // Catches both an empty text and a sign with nothing after it.
    if (i >= t.size()) return false;
    for (; i < t.size(); ++i)
        if (!isdigit(static_cast<unsigned char>(t[i]))) return false;
    return true;
}

// Text without leading digits gives 0, which the checks below take to mean "no id". Digits
// followed by other text give the number, so use isInteger where the whole cell must be a number.
int toInt(const std::string& text) {
    return std::atoi(tools::trim(text).c_str());
}

std::string str(int v) {
    return std::to_string(v);
}

// Checks one pack in one run. Loading fills files_, then plists_ and frames_, then tables_ and
// scripts_, and the checks read these. A fault a check can judge at once goes to problem(); names
// that several places may ask for are collected in missing_, named_, taskEvents_ and ruledOut_ and
// judged near the end. Nothing is cleared between runs, so an object serves for one run().
class Linter {
  public:
    // taiwan is not owned: it may be null, and otherwise must live until run() returns. An empty
    // castFile leaves the numbers table of CAST.md unchecked.
    Linter(fs::path dir, std::string key, bool packOnly, int language, const tools::PhraseTable* taiwan,
           std::string castFile = "")
        : dir_(std::move(dir)),
          key_(std::move(key)),
          packOnly_(packOnly),
          language_(language),
          taiwan_(taiwan),
          castFile_(std::move(castFile)) {}

    // Returns 2 when there is no folder to check, 1 when problems were printed and 0 for a whole
    // pack. The order of the calls matters, because later checks use what earlier ones collected.
    int run() {
        std::error_code ec;
        if (!fs::is_directory(dir_, ec)) {
            std::fprintf(stderr, "sprout-data lint: %s is not a directory\n", dir_.c_str());
            return 2;
        }
        std::set<std::string> names;
        // Only the folder's own files are listed; those in subfolders count as absent.
        for (const auto& e : fs::directory_iterator(dir_, ec))
            if (e.is_regular_file()) names.insert(e.path().filename().string());
        // From here on files_ holds plain names in both languages, so the checks need not know
        // which file is read for a name.
        if (language_ == 2) {
            useVariants(names);
        } else {
            files_ = names;
        }
        // Plists come first because the frames of their sheets count as pictures in the checks
        // that follow.
        loadPlists();
        loadTables();
        if (!packOnly_) checkGameFiles();
        if (language_ == 1) checkAudio();  // the second language plays the same files
        // Fills rewardIds_, which needReward consults. Any check that asks for a reward has to
        // come after it, or each reward would look missing.
        checkRewardTable();
        checkEventTables();
        checkTalkTable();
        checkEndTable();
        checkFortunes();
        checkCoursePlists();
        checkItems();
        checkMissions();
        checkAlbum();
        checkPlistShapes();
        if (!packOnly_) checkGamePictures();
        // Needs the frames and reward ids gathered above, since scripts name both.
        checkScripts();
        checkScenePlaces();
        // Judges the event ids collected by the table, plist and album checks, so it has to follow
        // all of them.
        checkNamedEvents();
        if (language_ == 2 && taiwan_) checkTaiwanWords();
        if (!castFile_.empty()) checkCastNumbers();
        // The coin words searched for are written in simplified characters, so these two checks
        // belong to the first language.
        if (language_ == 1) {
            checkMoneyWords();
            checkIntroductions();
        }
        // Turns the names collected in missing_ into problems. A check added after this call could
        // still use problem(), but what it put into missing_ would never be printed.
        reportMissing();
        const char* prefix = language_ == 2 ? "language 2: " : "";
        for (const auto& p : problems_) std::printf("%s%s\n", prefix, p.c_str());
        if (problems_.empty())
            std::printf("content pack %s is whole%s\n", dir_.c_str(), language_ == 2 ? " in language 2" : "");
        return problems_.empty() ? 0 : 1;
    }

  private:
    // present means the file was read and deciphered. It stays true for a table too short to have
    // rows, and then header and rows are empty.
    struct Table {
        bool present = false;
        Row header;
        std::vector<Row> rows;  // data rows (lines 2..)
    };

    // "NAME_ft.EXT" for "NAME.EXT"; the plain name for a variant; empty when `name` has no extension.
    static std::string variantOf(const std::string& name) {
        // The last dot counts: talk.csv gives talk_ft.csv. A name that only begins with a dot has
        // no extension.
        const size_t dot = name.rfind('.');
        if (dot == std::string::npos || dot == 0) return "";
        return name.substr(0, dot) + "_ft" + name.substr(dot);
    }
    static std::string plainOf(const std::string& name) {
        const size_t dot = name.rfind('.');
        // dot < 3 keeps dot - 3 from wrapping below zero. In talk_ft.csv the dot is at 7, the
        // three characters before it are _ft, and the result is talk.csv. An empty result means
        // the name is no variant.
        if (dot == std::string::npos || dot < 3 || name.compare(dot - 3, 3, "_ft") != 0) return "";
        return name.substr(0, dot - 3) + name.substr(dot);
    }
    // Only these kinds of file need a variant; others, such as the music, are shared by both
    // languages. The extension alone does not count as a name.
    static bool localised(const std::string& name) {
        for (const char* ext : {".png", ".jpg", ".csv", ".plist"}) {
            const size_t n = std::strlen(ext);
            if (name.size() > n && name.compare(name.size() - n, n, ext) == 0) return true;
        }
        return false;
    }

    // The second language's view: every name is the plain one, read from its "_ft" file.
    void useVariants(const std::set<std::string>& names) {
        // With talk.csv and talk_ft.csv both present, talk.csv is entered once and onDisk_ points
        // it at the variant. With the variant missing, the plain name is still entered and its own
        // file is read, so the remaining checks can go on after the one report.
        for (const auto& name : names) {
            const std::string plain = plainOf(name);
            if (!plain.empty()) {
                files_.insert(plain);
                onDisk_[plain] = name;
                continue;
            }
            files_.insert(name);
            if (localised(name) && !names.count(variantOf(name)))
                problem("missing " + variantOf(name) + " (the variant of " + name + ")");
        }
    }
    // Takes a plain name. In the first language onDisk_ is empty and the name is used as it
    // stands.
    fs::path pathOf(const std::string& name) const {
        auto it = onDisk_.find(name);
        return dir_ / (it == onDisk_.end() ? name : it->second);
    }
    // Brings the names written inside sheets and scripts to the form files_ and frames_ use. In
    // the first language an _ft name is left alone and stays a name of its own.
    std::string frameName(const std::string& frame) const {
        if (language_ != 2) return frame;
        const std::string plain = plainOf(frame);
        return plain.empty() ? frame : plain;
    }

    void problem(const std::string& text) {
        // seen_ drops repeats while problems_ keeps the order of discovery, so checks may report
        // the same fault from a loop without counting.
        if (seen_.insert(text).second) problems_.push_back(text);
    }

    // In the second language a name asked for as "_ft" already is the variant of its plain name.
    bool has(const std::string& name) const { return files_.count(frameName(name)) != 0; }
    // frames_ is complete only once loadPlists has run.
    bool hasPicture(const std::string& name) const {
        return has(name) || frames_.count(frameName(name)) != 0;
    }

    // A picture the game or a script shows: a loose file or a frame of any sheet. Reported once, with
    // the first place that names it.
    void needPicture(const std::string& name, const std::string& who) {
        // The message itself is the key, so all places that ask for the same picture end up on one
        // line.
        if (!hasPicture(name)) missing_["missing picture " + name].push_back(who);
    }
    // Makes no test of its own: the caller has already found the thing missing. what is the whole
    // message, and two callers share a line only when they word it alike.
    void needFile(const std::string& what, const std::string& who) { missing_[what].push_back(who); }

    void reportMissing() {
        for (const auto& [what, who] : missing_) {
            // The set counts different places, while who keeps the order of asking. For a, b, a
            // the line ends in "(a and 1 more)".
            std::set<std::string> places(who.begin(), who.end());
            std::string line = what + " (" + who.front();
            if (places.size() > 1) line += " and " + str(int(places.size() - 1)) + " more";
            problem(line + ")");
        }
    }

    // An event someone can raise: it needs a script.
    void needEvent(const std::string& id, const std::string& who) {
        // Blank, zero and non-numeric cells mean "no event". The id is written anew from its
        // number, so 0012 and 12 become the same key, the form scripts_ uses too.
        if (id.empty() || toInt(id) == 0) return;
        named_[str(toInt(id))].insert(who);
    }

    // An absent plist gives a shared empty value, so callers can ask for keys without testing
    // first. The map does not change after loadPlists, which keeps the references given out valid.
    const eng::PlistValue& plist(const std::string& name) {
        static const eng::PlistValue none;
        auto it = plists_.find(name);
        return it == plists_.end() ? none : it->second;
    }

    // ---- loading

    void loadPlists() {
        // The log is silent because a failed parse is reported as a problem below. Leave the loop
        // only by continue or its end, or the log stays muted.
        eng::Log::setMuted(true);
        for (const auto& name : files_) {
            // At least one character has to stand before the extension.
            if (name.size() < 7 || name.compare(name.size() - 6, 6, ".plist") != 0) continue;
            std::string text;
            if (!readFile(pathOf(name), text)) {
                problem(name + ": cannot be read");
                continue;
            }
            eng::PlistValue value = eng::PlistValue::parse(text, name);
            if (value.isNone()) {
                problem(name + ": is not a property list");
                continue;
            }
            plists_[name] = value;
        }
        eng::Log::setMuted(false);
        // A sheet is recognised by its frames key, not by its file name.
        for (const auto& [name, value] : plists_) {
            if (!value.isDict() || !value.has("frames")) continue;
            checkSheet(name, value);
        }
    }

    // A frame sheet: its texture exists and every frame lies inside it.
    void checkSheet(const std::string& name, const eng::PlistValue& sheet) {
        // In plain form, so that has() and pathOf() lead to the variant picture in the second
        // language.
        const std::string texture = frameName(sheet["metadata"]["textureFileName"].asString());
        int tw = 0, th = 0;
        if (texture.empty()) {
            problem(name + ": has no metadata textureFileName");
        } else if (!has(texture)) {
            problem(name + ": its texture " + texture + " is missing");
        } else if (!pngSize(pathOf(texture), tw, th)) {
            // After a failure tw stays 0, which turns off the bounds test of the frames below; one
            // bad texture then gives one problem instead of one for each frame.
            problem(name + ": its texture " + texture + " is not a PNG picture");
        }
        if (sheet["frames"].size() == 0) problem(name + ": has no frames");
        for (const auto& [frame, info] : sheet["frames"].asDict()) {
            int x, y, w, h;
            // The rectangle is written as {{x,y},{w,h}}, and all four numbers must be read before
            // any of them is used.
            if (std::sscanf(info["frame"].asString().c_str(), "{{%d,%d},{%d,%d}}", &x, &y, &w, &h) != 4 ||
                w <= 0 || h <= 0) {
                problem(name + ": frame " + frame + " has no rectangle");
                continue;
            }
            // A frame may touch the edge: x 2 with width 100 fits a texture 102 wide.
            if (tw > 0 && (x < 0 || y < 0 || x + w > tw || y + h > th))
                problem(name + ": frame " + frame + " lies outside its texture");
            // Entered even when it lies outside the texture, so the places that use the frame do
            // not report it as missing as well.
            frames_.insert(frameName(frame));
        }
    }

    // Read as binary, so the bytes arrive unchanged for deciphering. An empty file is a success
    // with empty text; out is untouched when the file cannot be opened.
    static bool readFile(const fs::path& path, std::string& out) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return false;
        std::ostringstream ss;
        ss << in.rdbuf();
        out = ss.str();
        return true;
    }

    // Reads the signature and the start of the first chunk, where PNG keeps width and height at
    // bytes 16 and 20, highest byte first: 0 0 4 0 is 1024. w and h are left alone on failure.
    static bool pngSize(const fs::path& path, int& w, int& h) {
        std::ifstream in(path, std::ios::binary);
        unsigned char head[24];
        if (!in.read(reinterpret_cast<char*>(head), 24)) return false;
        if (std::memcmp(head, "\x89PNG\r\n\x1a\n", 8) != 0) return false;
        w = (head[16] << 24) | (head[17] << 16) | (head[18] << 8) | head[19];
        h = (head[20] << 24) | (head[21] << 16) | (head[22] << 8) | head[23];
        return true;
    }

    // The money has one name, the interface's 金币: no script, table or plist counts in another coin.
    void checkMoneyWords() {
        // These count wherever they stand in a file, whatever comes before or after them.
        static const char* const kOtherCoins[] = {"铜板", "铜钱", "文钱", "银子",
                                                  "银两", "银币", "铜币", "块钱"};
        // "一百块" as a price: a count of 块 before punctuation or a verb of paying.
        static const char* const kCounts[] = {"十块", "百块", "千块", "万块"};
        // 块 also means a piece, so a count of it is a price only before one of these: 一百块。 is
        // reported and 一百块糖 is not.
        static const char* const kAfterPrice[] = {"，", "。", "！", "？", "…", "转", "抽", "买", "一"};
        auto scan = [&](const std::string& file, const std::string& text) {
            for (const char* word : kOtherCoins)
                if (text.find(word) != std::string::npos)
                    problem(file + ": counts money in " + word + " (the money is 金币)");
            for (const char* count : kCounts)
                for (size_t at = text.find(count); at != std::string::npos; at = text.find(count, at + 1)) {
                    const size_t after = at + std::strlen(count);
                    // The end of the text or an ASCII byte closes the amount as well, such as the
                    // newline added after a cell or the < of a plist tag. Bytes from 0x80 up
                    // belong to a longer character and are compared with the list.
                    bool price = after >= text.size() || static_cast<unsigned char>(text[after]) < 0x80;
                    for (const char* mark : kAfterPrice)
                        price = price || text.compare(after, std::strlen(mark), mark) == 0;
                    if (price) problem(file + ": counts money in " + count + " (the money is 金币)");
                }
        };
        for (const auto& name : files_) {
            std::string text;
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".csv") == 0) {
                // The cells are joined with newlines, so no word can be found across two cells.
                std::vector<Row> rows;
                eng::Log::setMuted(true);
                const bool ok = readData(name, rows);
                eng::Log::setMuted(false);
                // Nothing is said here, because readData has already reported a file that does not
                // decipher.
                if (!ok) continue;
                for (const auto& row : rows)
                    for (const auto& cell : row) text += cell + "\n";
            } else if (name.size() > 6 && name.compare(name.size() - 6, 6, ".plist") == 0) {
                // The plist is scanned as raw text, keys and tags included.
                if (!readFile(pathOf(name), text)) continue;
            } else {
                continue;
            }
            scan(name, text);
        }
    }

    // A person says who they are ("我叫唐糖", "我是唐糖") in one script only: two scripts that can both
    // play would have them meet her twice. Scripts named together in one opening entry of
    // FirstEvent.plist tell the same moment and only one of them plays.
    void checkIntroductions() {
        // An entry 12|13 maps both 12 and 13 to 12, so an introduction in each of them counts as
        // one moment.
        std::map<std::string, std::string> alternative;  // script -> the first script of its entry
        for (const auto& key : plist("FirstEvent.plist").keys()) {
            const std::vector<std::string> ids = split(plist("FirstEvent.plist")[key].asString(), "|");
            for (const auto& id : ids) alternative[tools::trim(id)] = tools::trim(ids.front());
        }
        // Counting moments instead of scripts is what lets alternatives of one entry repeat an
        // introduction.
        std::map<std::string, std::map<std::string, std::string>> introduced;  // name -> moment -> script
        for (const auto& v : plist("charactername.plist").asArray()) {
            const std::string name = v.asString();
            // An empty name would shorten the searched phrase to its first two characters and
            // match nearly anyone.
            if (name.empty()) continue;
            for (const auto& [id, rows] : scripts_)
                for (const auto& row : rows) {
                    // Only spoken and narrated rows are read, and of those the last cell, which
                    // holds the text.
                    if (row.size() < 5 || (row[1] != "say" && row[1] != "word")) continue;
                    const std::string& text = row.back();
                    if (text.find("我叫" + name) == std::string::npos &&
                        text.find("我是" + name) == std::string::npos)
                        continue;
                    const auto alt = alternative.find(id);
                    // emplace keeps the first script found for a moment, and one matching row is
                    // enough for a script.
                    introduced[name].emplace(alt == alternative.end() ? id : alt->second, id);
                    break;
                }
        }
        for (const auto& [name, moments] : introduced) {
            if (moments.size() < 2) continue;
            std::string files;
            for (const auto& [moment, id] : moments) files += (files.empty() ? "" : ", ") + id + ".csv";
            problem(name + " introduces themselves in more than one script that can play: " + files);
        }
    }

    // Every "_ft" table, script and plist as Taiwan writes it: words the table still changes and
    // banned words, one problem per file and word.
    void checkTaiwanWords() {
        // onDisk_ holds just the files read through a variant. A plain file that lacks its variant
        // was reported in useVariants and is not scanned here.
        for (const auto& [plain, onDisk] : onDisk_) {
            std::string text;
            if (onDisk.size() > 4 && onDisk.compare(onDisk.size() - 4, 4, ".csv") == 0) {
                std::vector<Row> rows;
                // readData is given the plain name and finds the variant through pathOf.
                if (!readData(plain, rows)) continue;
                for (const auto& row : rows)
                    for (const auto& cell : row) text += cell + "\n";
            } else if (onDisk.size() > 6 && onDisk.compare(onDisk.size() - 6, 6, ".plist") == 0) {
                if (!readFile(dir_ / onDisk, text)) continue;
            } else {
                continue;
            }
            // Messages name the file as it is on disk, so the text to correct is easy to find.
            for (const auto& word : taiwan_->findings(text))
                problem(onDisk + ": \"" + word + "\" is not how Taiwan writes it");
        }
    }

    // The deciphered lines of a data file, cut into cells; false when it does not decipher.
    bool readData(const std::string& name, std::vector<Row>& rows) {
        // Rows are appended, so callers pass an empty vector. A file that cannot be opened returns
        // false in silence, while a failed decipher is reported here; asking for the same file
        // again adds no second line.
        std::string text;
        if (!readFile(pathOf(name), text)) return false;
        CSVParse parse;
        parse.setKey(key_);
        // The log is muted around this one call, since the result is turned into a problem below.
        eng::Log::setMuted(true);
        const bool ok = parse.openText(text, name);
        eng::Log::setMuted(false);
        if (!ok) {
            problem(name + ": does not decipher with the data key");
            return false;
        }
        for (const auto& line : parse.lines) {
            Row cells;
            for (const auto& c : CSVParse::cells(line)) cells.push_back(c);
            // A line's first cell may start with a newline; it is cut off so that the cell holds
            // only its own text.
            if (!cells.empty() && !cells[0].empty() && cells[0][0] == '\n') cells[0].erase(0, 1);
            rows.push_back(cells);
        }
        return true;
    }

    void loadTables() {
        for (const char* name : {"reward.csv", "workbook.csv", "goout.csv", "celebration.csv", "talk.csv",
                                 "end.csv", "fortune-telling.csv"}) {
            // The entry is made even for a file that is absent, so later checks find a table with
            // present false.
            Table& t = tables_[name];
            std::vector<Row> lines;
            if (!has(name) || !readData(name, lines)) continue;
            // Set before the length test, so a table that is too short still counts as present and
            // the rewards asked of it are reported as missing.
            t.present = true;
            if (lines.size() < 2) {
                problem(std::string(name) + ": needs a free first line and a header line");
                continue;
            }
            // The fortune table's header is its first line; the others have a free line first.
            const size_t header = std::string(name) == "fortune-telling.csv" ? 0 : 1;
            t.header = lines[header];
            // With a free line and a header in front, row r of rows is line r + 3 of the file,
            // which is how the table checks number their messages.
            t.rows.assign(lines.begin() + header + 1, lines.end());
        }
        for (const auto& name : files_) {
            if (name.size() < 5 || name.compare(name.size() - 4, 4, ".csv") != 0) continue;
            // A CSV file is a script when its stem is a whole number above 0, so talk.csv is
            // passed over. 0012.csv would be stored under 12.
            const std::string stem = name.substr(0, name.size() - 4);
            if (!isInteger(stem) || toInt(stem) <= 0) continue;
            std::vector<Row> rows;
            // A script that does not decipher is left out, so events that name it are then
            // reported as having no script, besides the cipher problem itself.
            if (readData(name, rows)) scripts_[str(toInt(stem))] = rows;
        }
    }

    // ---- the pack's files

    void checkGameFiles() {
        // Presence is all that is tested here; the contents are left to the checks of the separate
        // tables and plists.
        for (const char* f : kGameFiles)
            if (!has(f)) problem("missing file " + std::string(f) + " (the game opens it)");
        for (const char* s : kGameSheets)
            if (!has(s)) problem("missing frame sheet " + std::string(s) + " (a screen loads it)");
        // The same 21 numbers as the keys of kAnimationFrames, whose single frames
        // checkGamePictures asks for.
        for (int n = 1; n <= 21; ++n)
            if (!has("animation_" + str(n) + "_default.plist"))
                problem("missing frame sheet animation_" + str(n) + "_default.plist (a course animation)");
        // Goes through needFile with the same wording as the music command in checkScript, so a
        // track that is both expected here and played by scripts gives one line.
        for (int n = 1; n <= 39; ++n)
            if (!has("music_" + str(n) + ".mp3"))
                needFile("missing file music_" + str(n) + ".mp3", "music and effects");
    }

    // Music and effects on their loudness, peak and seam targets.
    void checkAudio() {
        for (const auto& name : files_) {
            // The folder is used directly rather than pathOf, which is right because this runs
            // only for the first language. Each matching file is decoded in full, so this check
            // takes time with the length of the music.
            if (name.rfind("music_", 0) != 0 || fs::path(name).extension() != ".mp3") continue;
            for (const auto& p : sproutdata::trackProblems(sproutdata::measureTrack((dir_ / name).string())))
                problem(p);
        }
    }

    // ---- tables

    bool rewardRow(const std::string& id) const {
        // 998 and 999 are accepted without a row in the table; any other id has to have been seen
        // by checkRewardTable.
        const int n = toInt(id);
        return n == 998 || n == 999 || rewardIds_.count(n) != 0;
    }

    void needReward(const std::string& id, const std::string& who) {
        // When the table itself is absent nothing is noted, or each reward named anywhere would
        // add a line.
        if (tables_["reward.csv"].present && !rewardRow(id))
            missing_["reward " + id + " has no row in reward.csv"].push_back(who);
    }

    void checkRewardTable() {
        const Table& t = tables_["reward.csv"];
        if (!t.present) return;
        for (const auto& row : t.rows) {
            // Such a row has no id to report it by, so its other cells are not looked at.
            if (row.empty() || !isInteger(row[0])) {
                problem("reward.csv: a row whose id is not a number: " + (row.empty() ? "" : row[0]));
                continue;
            }
            const std::string id = str(toInt(row[0]));
            // Ids are compared as numbers, so 07 and 7 are the same row.
            if (!rewardIds_.insert(toInt(row[0])).second)
                problem("reward.csv row " + id + ": appears twice (the later row replaces the first)");
            // A lookup keeps the previous row's values for the columns a row lacks, so every row must
            // carry every column.
            if (row.size() != t.header.size())
                problem("reward.csv row " + id + ": has " + str(int(row.size())) + " cells, the header has " +
                        str(int(t.header.size())));
            // Starts after the id column and stops at the shorter of row and header, so a row of
            // the wrong length is still checked as far as it goes.
            for (size_t c = 1; c < row.size() && c < t.header.size(); ++c) {
                // The name column is free text, and an empty cell is no change, so neither has to
                // be a number.
                if (t.header[c] == "name" || row[c].empty()) continue;
                const std::vector<std::string> parts = split(row[c], "|");
                // 5 and -3|10 pass. |5 fails because an empty piece is no integer, and 1|2|3 fails
                // because a range has two ends.
                const bool ok = (parts.size() == 1 && isInteger(parts[0])) ||
                                (parts.size() == 2 && isInteger(parts[0]) && isInteger(parts[1]));
                if (!ok) {
                    problem("reward.csv row " + id + ": column " + t.header[c] + " holds '" + row[c] +
                            "', not a number or a range a|b");
                    continue;
                }
                // The game holds a reward's change within this; a larger one is a damaged row.
                for (const std::string& part : parts)
                    if (const long long v = std::strtoll(tools::trim(part).c_str(), nullptr, 10);
                        v > kRewardLimit || v < -kRewardLimit) {
                        // strtoll stops at the limits of long long, so a number too long to be
                        // read still counts as outside.
                        problem("reward.csv row " + id + ": column " + t.header[c] + " holds '" + row[c] +
                                "', outside -100000..100000");
                        // One message covers the cell, even when both ends of its range are too
                        // large.
                        break;
                    }
            }
        }
    }

    // A row gated on her favourite person ("lovetop"), with the events it rules out.
    struct Confession {
        // person is "man" followed by the number in the lovetop cell; never holds ids rewritten
        // from their numbers, so they compare directly with id.
        std::string id, person;
        std::set<std::string> never;
        std::string where;
    };

    void checkEventTables() {
        // Collected from all three tables before any are compared, because a rival confession may
        // stand in another table. For two rows of different people, each must list the other in
        // never; two rows of the same person are not compared.
        std::vector<Confession> confessions;
        for (const char* name : {"workbook.csv", "goout.csv", "celebration.csv"}) {
            const Table& t = tables_[name];
            if (!t.present) continue;
            const std::string file = name;
            // Columns are found by header name, matched exactly. The first column is left out
            // because the event number is always read by position.
            std::map<std::string, size_t> col;
            for (size_t c = 1; c < t.header.size(); ++c) col[t.header[c]] = c;
            if (!col.count("priority")) problem(file + ": the header has no priority column");
            for (size_t r = 0; r < t.rows.size(); ++r) {
                const Row& row = t.rows[r];
                const std::string where = file + " line " + str(int(r + 3));
                const int num = row.empty() ? 0 : toInt(row[0]);
                if (num == 0) {
                    // A 0 in the last row does no harm, since nothing follows it.
                    if (r + 1 < t.rows.size())
                        problem(where + ": num is 0, so the rows after it are never searched");
                    // The rows after it play no part in the search, so their cells are not checked
                    // and their events are not asked for.
                    break;
                }
                needEvent(str(num), file);
                if (row.size() > t.header.size()) problem(where + ": has more cells than the header");
                // col holds a position counted from 0, so a row needs more cells than that number
                // to reach the column.
                if (col.count("priority") && row.size() <= col["priority"])
                    problem(where + ": has no priority cell");
                // A column the table lacks and a cell the row stops before both read as empty,
                // which the tests below take as no condition.
                auto cell = [&](const char* key) -> std::string {
                    auto it = col.find(key);
                    return it != col.end() && it->second < row.size() ? tools::trim(row[it->second]) : "";
                };
                const std::string date = cell("date");
                // Two bars are required, but the parts between them may be blank: ||5 has three
                // parts and passes.
                if (!date.empty() && split(date, "|").size() != 3)
                    problem(where + ": date '" + date + "' is not years|months|days");
                // Words that are no integers and the markers in kSeenMarkers are not events; the
                // remaining ids are kept with this row and compared with the scripts in
                // checkNamedEvents.
                const std::string task = cell("task");
                if (!task.empty())
                    for (const auto& id : split(task, "|"))
                        if (isInteger(id) && !kSeenMarkers.count(tools::trim(id)))
                            taskEvents_[str(toInt(id))].insert(where);
                std::set<std::string> never;
                for (const auto& id : split(cell("never"), "|")) {
                    // An empty cell still yields one empty piece, which would otherwise be entered
                    // as event 0.
                    if (tools::trim(id).empty()) continue;
                    never.insert(str(toInt(id)));
                    ruledOut_[str(toInt(id))].insert(where);
                }
                // The order of the columns is itself a rule of these tables. It is tested at each
                // row, but the repeated message is printed once.
                if (col.count("never") && col.count("lovetop") && col["never"] > col["lovetop"])
                    problem(file + ": never comes after lovetop, which a person at ten skips");
                if (!cell("lovetop").empty())
                    confessions.push_back({str(num), "man" + str(toInt(cell("lovetop"))), never, where});
            }
        }
        // One confession a game: each rules out every other person's.
        for (const Confession& c : confessions)
            for (const Confession& other : confessions)
                if (other.person != c.person && !c.never.count(other.id))
                    problem(c.where + ": the confession " + c.id + " (" + c.person + ") does not rule out " +
                            other.id + " (" + other.person + ") in its never cell");
    }

    // CAST.md's numbers table is the one reward.csv makes.
    void checkCastNumbers() {
        std::ifstream in(castFile_, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::string section, error;
        std::vector<std::string> lines;
        // A file that cannot be read and one without markers give the same message. The order of
        // the branches matters: the lines used by the comparison are filled in by the condition
        // before it.
        if (!in || !sproutdata::castNumbersSection(text.str(), section)) {
            problem(castFile_ + ": no numbers table between its markers");
        } else if (!sproutdata::readRewardLines(dir_.string(), key_, lines, error)) {
            // Reads the plain reward.csv of the folder, whichever language is being checked. The
            // comparison after it is byte for byte, so a changed space in the table is a
            // difference too.
            problem(castFile_ + ": " + error);
        } else if (section != sproutdata::castNumbersTable(lines)) {
            problem(castFile_ +
                    ": the numbers table is not the one reward.csv makes (sprout-data cast-numbers " +
                    dir_.string() + " --write " + castFile_ + ")");
        }
    }

    // The talks' conditions: each row names a talk with a script, joins an existing group, and reads
    // only cells the condition search knows.
    void checkTalkTable() {
        const Table& t = tables_["talk.csv"];
        if (!t.present) return;
        // The conditions that are neither people nor attributes. group, course and coursenum have
        // tests of their own below.
        static const std::set<std::string> kCells = {"group",  "age",       "task", "never",
                                                     "course", "coursenum", "flag"};
        // The keys are matched letter by letter, so they have to stay spelled as the tables spell
        // them.
        static const std::set<std::string> kPeople = {"boy1", "gril2", "man3", "man4", "man5",
                                                      "man6", "man7",  "man8", "man9"};
        std::map<std::string, size_t> col;
        for (size_t c = 1; c < t.header.size(); ++c) {
            const std::string key = tools::trim(t.header[c]);
            // Header names are trimmed here, so blanks around a column name do not matter.
            col[key] = c;
            if (!kCells.count(key) && !kPeople.count(key) &&
                std::find(std::begin(kAttributes), std::end(kAttributes), key) == std::end(kAttributes))
                problem("talk.csv: column " + key + " is no condition the talks know");
        }
        std::set<std::string> listed;
        for (size_t r = 0; r < t.rows.size(); ++r) {
            const Row& row = t.rows[r];
            const std::string where = "talk.csv line " + str(int(r + 3));
            // Unlike the event tables, a row without a number does not end the table; it is
            // reported and the next row is read.
            const int num = row.empty() ? 0 : toInt(row[0]);
            if (num == 0) {
                problem(where + ": num is no talk");
                continue;
            }
            if (!listed.insert(str(num)).second) problem(where + ": talk " + str(num) + " has a row already");
            needEvent(str(num), "talk.csv");
            if (row.size() > t.header.size()) problem(where + ": has more cells than the header");
            auto cell = [&](const char* key) -> std::string {
                auto it = col.find(key);
                return it != col.end() && it->second < row.size() ? tools::trim(row[it->second]) : "";
            };
            const std::string group = cell("group");
            // Groups start at 201, at 206 and then every five talks from 211: 216 is five on and
            // passes, while 218 leaves a remainder of 2 and is refused.
            const int first = toInt(group);
            const bool talkGroup =
                first == 201 || first == 206 || (first >= 211 && first <= 266 && (first - 211) % 5 == 0);
            if (!group.empty() && !talkGroup)
                problem(where + ": group " + group +
                        " is not the first talk of a group (201, 206, 211, 216 ... 266)");
            // A talk numbered 201 to 270 may leave the group blank. One outside, such as 300, has
            // to name the group it joins.
            if (group.empty() && (num < 201 || num > 270))
                problem(where + ": talk " + str(num) + " is outside 201-270 and names no group to join");
            // Several ages may be joined by bars; blank pieces are allowed and put no limit on the
            // age.
            for (const auto& g : split(cell("age"), "|"))
                if (!tools::trim(g).empty() && (toInt(g) < 1 || toInt(g) > 3))
                    problem(where + ": age group " + g + " is not 1, 2 or 3");
            for (const auto& id : split(cell("course"), "|")) {
                const int c = toInt(id);
                if (tools::trim(id).empty()) continue;
                // A class is named by its first row: 5 is accepted, while 6, its second level, is
                // not. Jobs work the same way, and 51 to 53 are accepted as well.
                if (std::find(std::begin(kClasses), std::end(kClasses), c) == std::end(kClasses) &&
                    std::find(std::begin(kJobs), std::end(kJobs), c) == std::end(kJobs) && c != 51 &&
                    c != 52 && c != 53)
                    problem(where + ": course " + id + " is no course");
            }
            // The number of times has no meaning without a course to count.
            if (!cell("coursenum").empty() && cell("course").empty())
                problem(where + ": coursenum without a course");
            // Follows the same rule as the task cells of the event tables.
            for (const auto& id : split(cell("task"), "|"))
                if (isInteger(id) && !kSeenMarkers.count(tools::trim(id)))
                    taskEvents_[str(toInt(id))].insert(where);
        }
    }

    void checkEndTable() {
        const Table& t = tables_["end.csv"];
        if (!t.present) return;
        std::map<std::string, size_t> col;
        // Only the first 25 columns are entered, the id among them, so a heading further right
        // reads as absent.
        for (size_t c = 1; c < t.header.size() && c < 25; ++c) col[t.header[c]] = c;
        for (size_t r = 0; r < t.rows.size(); ++r) {
            const Row& row = t.rows[r];
            const std::string where = "end.csv line " + str(int(r + 3));
            // A shorter row is reported and left, so its ending is not asked for by this table
            // either.
            if (row.size() < 21) {
                problem(where + ": has " + str(int(row.size())) + " cells, an ending row needs 21 or more");
                continue;
            }
            needEvent(row[0], "end.csv");
            endings_.insert(str(toInt(row[0])));
            // A row may stop before the last columns: those cells are empty.
            auto cell = [&](const char* key) {
                // col.count comes first, so the lookups after it never add a key to col.
                return col.count(key) && col[key] < row.size() ? tools::trim(row[col[key]]) : std::string();
            };
            // The event is a condition only when necessary is filled in; otherwise the cell is
            // ignored here.
            if (!cell("necessary").empty()) {
                const std::string ev = cell("event");
                if (!ev.empty()) taskEvents_[str(toInt(ev))].insert(where);
            }
            // The history cells name courses she can take and people of the favours.
            for (const auto& id : cell("topCourse").empty() ? Row{} : split(cell("topCourse"), "|")) {
                // The loop skips an empty cell as a whole, because split would return one blank
                // piece, which reads as course 0 and would be refused.
                const int c = toInt(id);
                if (std::find(std::begin(kClasses), std::end(kClasses), c) == std::end(kClasses) &&
                    std::find(std::begin(kJobs), std::end(kJobs), c) == std::end(kJobs))
                    problem(where + ": topCourse names " + id + ", which is no class or job");
            }
            static const std::set<std::string> kPeople = {"boy1", "gril2", "man3", "man4", "man5",
                                                          "man6", "man7",  "man8", "man9"};
            for (const auto& key : cell("topPerson").empty() ? Row{} : split(cell("topPerson"), "|"))
                if (!kPeople.count(tools::trim(key)))
                    problem(where + ": topPerson names " + key + ", who has no favour");
            // The places an ending may count. A place added to the outings has to be added here
            // too, or the endings that name it are refused.
            static const std::set<int> kPlaces = {2, 3, 4, 5, 6, 7, 8, 17, 18};
            for (const auto& id : cell("topPlace").empty() ? Row{} : split(cell("topPlace"), "|"))
                if (!kPlaces.count(toInt(id)))
                    problem(where + ": topPlace names " + id + ", which is no place of her outings");
            if (!cell("placeTimes").empty() && cell("topPlace").empty())
                problem(where + ": placeTimes without a topPlace");
        }
    }

    void checkFortunes() {
        const Table& t = tables_["fortune-telling.csv"];
        if (!t.present) return;
        // Pairs of card and suit whose third cell has text. A row with a blank text leaves its
        // pair missing and so gets reported.
        std::set<std::pair<int, int>> have;
        for (const auto& row : t.rows) {
            if (row.size() >= 3 && !tools::trim(row[2]).empty()) have.insert({toInt(row[0]), toInt(row[1])});
            // The advice the fortune-teller gives for the card.
            if (row.size() >= 4 && toInt(row[3]) > 0) needEvent(str(toInt(row[3])), "fortune-telling.csv");
        }
        // Cards 1 to 13 are asked for in suits 1 and 3, cards 14 to 26 in suits 2 and 4, which
        // makes 52 pairs.
        for (int n = 1; n <= 26; ++n)
            for (int s : (n <= 13 ? std::vector<int>{1, 3} : std::vector<int>{2, 4}))
                if (!have.count({n, s}))
                    problem("fortune-telling.csv: no fortune for card " + str(n) + " of suit " + str(s));
    }

    // ---- plists

    void checkCoursePlists() {
        // The courses that need an opening, a daily and a closing event: the classes, the jobs and
        // 51.
        std::vector<int> courses(std::begin(kClasses), std::end(kClasses));
        courses.insert(courses.end(), std::begin(kJobs), std::end(kJobs));
        courses.push_back(51);
        std::vector<int> promoted(std::begin(kClasses), std::end(kClasses));
        std::vector<int> classRows;   // the class levels that cost money (a top level pays)
        std::vector<int> middleRows;  // the levels 2 and 3 of a class, reached at 10 and 20 blocks
        // Rows come in fours, one a level. Row 6 leaves 2 and is the second level of class 5; row
        // 8 leaves 0 and is its top level, which is kept out of classRows. That gives 24 class
        // rows and 16 middle rows.
        for (int row = 1; row <= 32; ++row) {
            if (row % 4 != 0) classRows.push_back(row);
            if (row % 4 == 2 || row % 4 == 3) middleRows.push_back(row);
        }
        // 33 is left out because it has a single level; row 34 already belongs to the next job.
        for (int j : kJobs)
            if (j != 33) promoted.push_back(j);
        const char* const stall = " (the month would stall)";
        // One plist of events: ids are the keys a full pack must fill, while key and why only word
        // the message.
        struct List {
            const char* name;
            std::vector<int> ids;  // keys that must name an event
            const char* key;
            const char* why;
        };
        // EventVariants.plist has no required keys and is listed so that the entries it does have
        // are checked like the others.
        const std::vector<List> lists = {
            {"FirstEvent.plist", courses, "course ", stall},
            {"DailyEvent.plist", courses, "course ", stall},
            {"EndEvent.plist", courses, "course ", stall},
            {"runkup10.plist", middleRows, "row ", " (that promotion would borrow the other level's scene)"},
            {"runkup30.plist", promoted, "course ", stall},
            {"NoMoneyEvent.plist", classRows, "row ", " (that class level would borrow another's lines)"},
            {"EventVariants.plist", {}, "", ""}};
        for (const auto& [name, ids, keyWord, why] : lists) {
            // An absent plist is passed over here; for a full pack checkGameFiles has already
            // reported it.
            if (!has(name)) continue;
            const eng::PlistValue& p = plist(name);
            // An entry is one event or variants joined by "|", each named once.
            for (const auto& [key, event] : p.asDict()) {
                const std::string entry = event.asString();
                std::set<int> named;
                size_t start = 0;
                // Runs once more than there are bars, so the last part, or an entry without a bar,
                // is handled before the loop ends below. In 12|13|12 the third part is found in
                // named and reported.
                for (size_t bar = entry.find('|');; bar = entry.find('|', start)) {
                    const std::string part =
                        entry.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
                    needEvent(part, name);
                    if (toInt(part) != 0 && !named.insert(toInt(part)).second)
                        problem(std::string(name) + ": " + key + " names " + str(toInt(part)) +
                                " twice (it would come round more often than the others)");
                    if (bar == std::string::npos) break;
                    start = bar + 1;
                }
            }
            // A small test pack may leave courses out, but the events its entries do name have
            // been asked for above.
            if (packOnly_) continue;
            for (int id : ids)
                if (toInt(p[str(id)].asString()) == 0)
                    problem(std::string(name) + ": no event for " + keyWord + str(id) + why);
        }
        // Only the courses in this list need a notice; the others are not asked for.
        if (!packOnly_ && has("LockClasses.plist"))
            for (int id : {29, 34, 38, 40, 42, 44, 46})
                if (plist("LockClasses.plist")[str(id)].asString().empty())
                    problem("LockClasses.plist: no notice for the locked course " + str(id));
        // Every course row the month can reach has a reward row.
        if (!packOnly_ && tables_["reward.csv"].present) {
            // Together these ask for rows 1 to 32 for the classes, 33 alone, and two rows for each
            // of the other jobs, such as 34 and 35.
            for (int c : kClasses)
                for (int level = 0; level < 4; ++level) needReward(str(c + level), "a class level");
            needReward("33", "a job");
            for (int j : kJobs)
                if (j != 33) {
                    needReward(str(j), "a job");
                    needReward(str(j + 1), "a job's second level");
                }
            for (int r : {51, 52, 53}) needReward(str(r), "a rest block");
        }
    }

    // Entries that read as 0 are left out as empty places, and the others are rewritten from their
    // numbers so that they fit into file names.
    std::vector<std::string> ids(const eng::PlistValue& array) {
        std::vector<std::string> out;
        for (const auto& v : array.asArray())
            if (toInt(v.asString()) != 0) out.push_back(str(toInt(v.asString())));
        return out;
    }

    // An item's id is also the number of its reward row and part of its picture names: outfit 12
    // needs reward 12, cloth_12.png and clothicon_12.png. Each list is checked only when its plist
    // is present, so a small test pack can leave it out.
    void checkItems() {
        if (has("Clothes.plist")) {
            const eng::PlistValue& p = plist("Clothes.plist");
            for (const char* key : {"clothes_1", "clothes_2", "clothes_3", "iap1"})
                for (const auto& id : ids(p[key])) {
                    needReward(id, "Clothes.plist");
                    needPicture("cloth_" + id + ".png", "outfit " + id);
                    needPicture("clothicon_" + id + ".png", "outfit " + id);
                }
        }
        if (has("toufa.plist")) {
            const eng::PlistValue& p = plist("toufa.plist");
            // Counts the three lists from 1, so that the first one, hair_s, can be told apart
            // below.
            int group = 0;
            for (const char* key : {"hair_s", "hair_m", "hair_l"}) {
                ++group;
                for (const char* part : {"top", "back"})
                    for (const auto& id : ids(p[key][part])) {
                        needReward(id, "toufa.plist");
                        needPicture("toufa_" + id + ".png", "hair " + id);
                        needPicture("toufaicon_" + id + ".png", "hair " + id);
                        // Only the backs of the second and third list need this further picture.
                        if (group > 1 && std::strcmp(part, "back") == 0)
                            needPicture("toufa_" + id + "_b.png", "the front of hair back " + id);
                    }
            }
            // A whole hairdo is asked for one picture, with neither an icon nor a reward row.
            for (const auto& id : ids(p["hair_suit"])) needPicture("toufa_" + id + ".png", "hairdo " + id);
        }
        if (has("accessories.plist")) {
            const eng::PlistValue& p = plist("accessories.plist");
            for (const char* key : {"accessorie_1", "accessorie_2", "accessorie_3"})
                for (const auto& id : ids(p[key])) {
                    needReward(id, "accessories.plist");
                    needPicture("head_" + id + ".png", "head dress " + id);
                    needPicture("headdress_" + id + ".png", "head dress " + id);
                }
        }
        // These two plists are plain lists of ids, unlike the ones above, which keep several lists
        // under keys.
        for (const auto& [file, prefix] : std::vector<std::pair<const char*, const char*>>{
                 {"Appliance.plist", "thing_"}, {"Candy.plist", "food_"}})
            if (has(file))
                for (const auto& id : ids(plist(file))) {
                    needReward(id, file);
                    needPicture(prefix + id + ".png", std::string(file) + " item " + id);
                }
    }

    // Each mission has a row in missions.plist, and an event it waits for has a script.
    void checkMissions() {
        // The two files only make sense as a pair, so with one of them absent there is nothing to
        // compare.
        if (!has("Mission.plist") || !has("missions.plist")) return;
        const eng::PlistValue& conditions = plist("missions.plist");
        for (const auto& m : plist("Mission.plist").asArray()) {
            const int tag = static_cast<int>(m["tag"].asInt());
            // Stays null when no row has the tag. The search does not stop at a match, so of two
            // rows with one tag the later is used.
            const eng::PlistValue* row = nullptr;
            for (const auto& c : conditions.asArray())
                if (c["tag"].asInt() == tag) row = &c;
            if (!row) {
                problem("Mission.plist: mission " + str(tag) + " has no row in missions.plist");
                continue;
            }
            // Other kinds of mission wait for no event and need nothing more than their row.
            if ((*row)["kind"].asString() != "seen") continue;
            // One playable event is enough, since the mission takes any of its ids. An empty list
            // leaves this false and is reported. Ids are compared as written, so they must have
            // the form of the script names, without leading zeros.
            bool any = false;
            std::string list;
            for (const auto& e : (*row)["ids"].asArray()) {
                any = any || scripts_.count(e.asString());
                list += (list.empty() ? "" : " or ") + e.asString();
            }
            if (!any)
                problem("Mission.plist: mission " + str(tag) + " waits for event " + list +
                        ", which has no script");
        }
    }

    void checkAlbum() {
        if (packOnly_) return;
        // Each picture is needed twice, small as cg_Ns.png and full as cg_N.jpg.
        for (int id = 1; id <= 55; ++id) {
            needPicture("cg_" + str(id) + "s.png", "the album");
            needPicture("cg_" + str(id) + ".jpg", "the album");
        }
        std::vector<std::string> endings;
        for (const auto& v : plist("photoEndArray.plist").asArray())
            endings.push_back(str(toInt(v.asString())));
        // An ending in the album needs three pictures and its script, while the numbered pictures
        // above need no script of their own.
        for (const auto& id : endings) {
            needPicture("cg_" + id + "s.png", "the album's endings");
            needPicture("cg_word_" + id + ".png", "the album's endings");
            needPicture("cg_" + id + ".jpg", "the album's endings");
            needEvent(id, "photoEndArray.plist");
        }
    }

    void checkPlistShapes() {
        // Texts 58..60 are the notices about the saved game.
        if (has("RBS.plist") && plist("RBS.plist").size() < 61)
            problem("RBS.plist: has " + str(int(plist("RBS.plist").size())) +
                    " texts, the game reads up to text 60");
        // The captions are looked up by key and must be strings, so one of another type counts as
        // absent.
        if (has("captions.plist"))
            for (const char* key : {"kidName", "callMother", "callFather", "wheelAgain", "wheelCoins",
                                    "albumFavour", "albumClass", "photoSaved", "photoNotSaved", "fortuneHut"})
                if (!plist("captions.plist").get(key).isString())
                    problem(std::string("captions.plist: no caption ") + key);
        if (has("AttributeName.plist")) {
            // A key the plist leaves out is no problem here; only unknown ones are.
            const std::set<std::string> known(std::begin(kAttributes), std::end(kAttributes));
            for (const auto& key : plist("AttributeName.plist").keys())
                if (!known.count(key)) problem("AttributeName.plist: unknown attribute key " + key);
        }
        if (has("gameresult.plist")) {
            // The shape is three tables of at least six rows, with exactly six numbers in each
            // row. A wrong number of tables is reported, and the ones that are there are still
            // looked into.
            const eng::PlistValue& g = plist("gameresult.plist");
            if (g.size() != 3) problem("gameresult.plist: needs three tables (one per competition)");
            for (size_t i = 0; i < g.size(); ++i) {
                if (g[i].size() < 6)
                    problem("gameresult.plist: table " + str(int(i + 1)) +
                            " needs a row for each of the six years");
                for (size_t y = 0; y < g[i].size(); ++y)
                    if (g[i][y].size() != 6)
                        problem("gameresult.plist: table " + str(int(i + 1)) + " year " + str(int(y + 1)) +
                                " needs six numbers");
            }
        }
        // Particle systems name their picture unless they carry it inside.
        for (const auto& [name, value] : plists_)
            if (value.isDict() && value.has("textureFileName") && !value.has("frames") &&
                value["textureImageData"].asString().empty())
                needPicture(value["textureFileName"].asString(), name);
        // One name for each of the nine people the talk and ending tables know by key.
        if (has("charactername.plist") && plist("charactername.plist").size() < 9)
            problem("charactername.plist: needs a name for each of the nine favour keys");
        if (has("classname.plist") && plist("classname.plist").size() < 53)
            problem("classname.plist: needs a name for every course row 1..53");
    }

    void checkGamePictures() {
        // The list comes from the game's own sources, so a picture added there is asked for here
        // without a change to this check.
        for (const auto& [name, shownBy] : GamePictures::names()) needPicture(name, shownBy);
        // The families whose numbers come from the game's data.
        std::vector<int> courses(std::begin(kClasses), std::end(kClasses));
        // The course panel and the planner show a class by its first row only, so its higher
        // levels need no pictures here.
        courses.insert(courses.end(), std::begin(kJobs), std::end(kJobs));
        for (int r : {51, 52, 53}) courses.push_back(r);
        for (int c : courses) {
            needPicture("button_class_" + str(c) + "a.png", "the course panel");
            needPicture("button_class_" + str(c) + "b.png", "the course panel");
            needPicture("sh_" + str(c) + ".png", "the planner");
        }
        // Stickers differ from the panel: each class level has its own, so all of 1 to 32 are
        // asked for. A job has one for both of its levels.
        std::vector<int> stickers;
        for (int c = 1; c <= 32; ++c) stickers.push_back(c);
        for (int c : kJobs) stickers.push_back(c);
        for (int r : {51, 52, 53, 100}) stickers.push_back(r);
        for (int s : stickers) needPicture("class_" + str(s) + "s.png", "the month's course sticker");
        // Animation 3 lists frames 1 to 5, so it needs dh_3_1.png to dh_3_5.png, loose or as
        // frames of a sheet.
        for (const auto& [n, ks] : kAnimationFrames)
            for (int k : ks) needPicture("dh_" + str(n) + "_" + str(k) + ".png", "animation " + str(n));
        // Where the girl's face sits at each age.
        for (int g = 1; g <= 3; ++g)
            if (has("emotePosition.plist") && plist("emotePosition.plist")["2"][str(g)].isNone())
                needFile("emotePosition.plist: no face position for the girl at age " + str(g),
                         "the girl's figure");
    }

    // ---- scripts

    // The figure of a character: its sheet, body frame and the face of an emote.
    void needFigure(const std::string& id, const std::string& emote, const std::string& where) {
        const int c = toInt(id);
        // The girl has no character sheet to ask for, only faces. Emotes 0 and 1 need no picture;
        // a higher one is needed at all three ages, because the script does not say at which age
        // it plays.
        if (c == 2) {
            for (int g = 1; g <= 3; ++g)
                if (toInt(emote) > 1)
                    needPicture("emote_2_" + str(g) + "_" + str(toInt(emote)) + ".png", where);
            return;
        }
        // These three have a single sheet, the others have three. Character 5 with emote 2 needs
        // three sheets, three bodies and emote_5_1_2.png to emote_5_3_2.png.
        const bool oneAge = c == 4 || c == 7 || c == 9;
        for (int k = 1; k <= (oneAge ? 1 : 3); ++k) {
            const std::string sheet = "character_" + str(c) + "_" + str(k) + "_default.plist";
            // Without its sheet the body and face are not asked for, so one missing file does not
            // turn into several lines.
            if (!has(sheet)) {
                needFile("missing frame sheet " + sheet, where);
                continue;
            }
            needPicture("character_" + str(c) + "_" + str(k) + ".png", where);
            if (toInt(emote) != 0)
                needPicture("emote_" + str(c) + "_" + str(k) + "_" + str(toInt(emote)) + ".png", where);
        }
        // The position is kept per character, so it is asked for once, outside the loop over the
        // sheets.
        if (has("emotePosition.plist") && plist("emotePosition.plist")[str(c)].isNone())
            needFile("emotePosition.plist: no face position for character " + str(c), where);
    }

    // Narration is cut into characters of three bytes each.
    static bool threeByteText(const std::string& text) {
        // The name tokens are plain ASCII and would fail the test, so they are taken out of a copy
        // first.
        std::string t = text;
        for (const char* token : {"$myname", "$kidname"})
            for (size_t p; (p = t.find(token)) != std::string::npos;) t.erase(p, std::strlen(token));
        // Steps of three stay in line because the first character of another length ends the test:
        // in 好a the byte at 0 begins a three-byte character, the one at 3 is an ASCII letter, and
        // the result is false. An empty text passes.
        for (size_t i = 0; i < t.size(); i += 3) {
            const unsigned char b = static_cast<unsigned char>(t[i]);
            // UTF-8 characters of three bytes begin with E0 to EF. The length test refuses a
            // character cut off at the end.
            if (b < 0xE0 || b >= 0xF0 || i + 3 > t.size()) return false;
        }
        return true;
    }

    void checkScripts() {
        for (const auto& [id, rows] : scripts_) checkScript(id, rows);
    }

    // The background each script plays over before its own first scene row: the raising screen's, for
    // the events raised by number and the courses' events (their variants with them).
    std::map<std::string, std::string> raisedOver() {
        // emplace never replaces, so the first source to name an event decides: the fixed ranges,
        // then the course plists in the order listed, then the variants.
        std::map<std::string, std::string> over;
        for (const auto& r : kRaisedOver)
            for (int id = r.from; id <= r.to; ++id) over.emplace(str(id), r.background);
        // The nearest course start at or below the key is its course: 6 gives 5 and 35 gives 34. A
        // key with a background of its own is kept as it is.
        auto courseOf = [](int key) {
            // A row of a course's later level plays over the course's own background.
            int course = 0;
            // 8 is the length of both lists. The pointers do not carry it, so it has to change
            // along with them.
            for (const int* list : {kClasses, kJobs})
                for (int i = 0; i < 8; ++i)
                    if (list[i] <= key) course = std::max(course, list[i]);
            return GamePictures::courseBackground(key) ? key : course;
        };
        for (const char* name : {"FirstEvent.plist", "DailyEvent.plist", "EndEvent.plist",
                                 "NoMoneyEvent.plist", "runkup10.plist", "runkup30.plist"}) {
            const eng::PlistValue& entries = plist(name);
            for (const auto& key : entries.keys()) {
                const int background = GamePictures::courseBackground(courseOf(toInt(key)));
                // 0 means the course has no background, so its scripts stay without an entry.
                if (background == 0) continue;
                for (const auto& id : split(entries[key].asString(), "|"))
                    over.emplace(str(toInt(id)), "bg_" + str(background));
            }
        }
        const eng::PlistValue& variants = plist("EventVariants.plist");
        for (const auto& key : variants.keys()) {
            // The part of the key before the slash is the event whose variants follow. They play
            // in the same place, so they take over its background; an event without one passes
            // nothing on.
            const auto base = over.find(str(toInt(split(key, "/").front())));
            if (base == over.end()) continue;
            const std::string background = base->second;
            for (const auto& id : split(variants[key].asString(), "|"))
                over.emplace(str(toInt(id)), background);
        }
        return over;
    }

    // Every script's pictures show the places its captions and narration name.
    void checkScenePlaces() {
        // The table is optional: without it no place is checked and nothing is reported.
        if (!has("ScenePlaces.plist")) return;
        const ScenePlaces places(plist("ScenePlaces.plist"));
        const std::map<std::string, std::string> over = raisedOver();
        for (const auto& [id, rows] : scripts_) {
            const auto it = over.find(id);
            for (const std::string& p : places.check(id, rows, it == over.end() ? "" : it->second))
                problem(p);
        }
    }

    // Works in two steps. The first reads the rows in file order, checks each command's arguments
    // and notes in next where each row can lead; the second follows next to find paths that leave
    // the script or never end. Branches for commands therefore have to keep next right even when
    // their arguments are wrong.
    void checkScript(const std::string& id, const std::vector<Row>& rows) {
        const std::string file = id + ".csv";
        const int n = static_cast<int>(rows.size());
        if (n == 0) {
            problem(file + ": is empty");
            return;
        }
        // Arguments start at the fifth cell, after the command in the second and the jump in the
        // third. A row that stops early gives empty arguments.
        auto arg = [](const Row& row, size_t i) {
            return row.size() > 4 + i ? tools::trim(row[4 + i]) : std::string();
        };
        // Jumps count rows from 1, and 0 or an empty cell means no jump.
        auto jumpOk = [&](const std::string& text) {
            const int j = toInt(text);
            return j == 0 || (j >= 1 && j <= n);
        };
        // Position -> character id, in file order. An overlay may start with the caller's figure (the
        // girl) in the centre.
        std::map<std::string, std::string> stage = {{"centre", "2"}};
        // Anything but left and right, a blank included, is the centre, so the stage has at most
        // three places.
        auto position = [](const std::string& p) {
            return p == "left" || p == "right" ? p : std::string("centre");
        };
        // successors[i]: the rows row i may continue with; n stands for running past the last row.
        std::vector<std::vector<int>> next(n);
        for (int i = 0; i < n; ++i) {
            const Row& row = rows[i];
            const std::string where = file + " row " + str(i + 1);
            const std::string cmd = row.size() > 1 ? row[1] : "";
            const int jump = row.size() > 2 ? toInt(row[2]) : 0;
            if (row.size() > 2 && !jumpOk(row[2]))
                problem(where + ": jumps to row " + str(jump) + ", the script has " + str(n) + " rows");
            // Turned into an index from 0: a jump to 5 gives 4. A jump outside the script has been
            // reported and is held within 0 to n, so it can still index the arrays below.
            const int after = jump != 0 ? std::min(std::max(jump - 1, 0), n) : i + 1;
            if (!kCommands.count(cmd)) {
                problem(where + ": unknown command '" + cmd + "'");
                // The row is treated as leading on, so an unknown command does not also produce
                // false reports about the paths.
                next[i].push_back(after);
                continue;
            }
            // next stays empty for this row, which marks the end of a path.
            if (cmd == "fin") continue;
            if (cmd == "choose") {
                int options = 0;
                for (size_t o = 0; o < 3; ++o) {
                    const std::vector<std::string> parts = split(arg(row, o), "||");
                    // The three cells are optional. One without exactly three parts counts as an
                    // unused option; 5||Go||12 gives reward 5, the text Go and a jump to row 12.
                    if (parts.size() != 3) continue;
                    ++options;
                    if (toInt(parts[0]) != 0) needReward(str(toInt(parts[0])), where);
                    if (!jumpOk(parts[2]))
                        problem(where + ": option " + str(int(o + 1)) + " jumps to row " +
                                tools::trim(parts[2]) + ", the script has " + str(n) + " rows");
                    if (tools::trim(parts[1]).empty())
                        problem(where + ": option " + str(int(o + 1)) + " has no text");
                    const int oj = toInt(parts[2]);
                    // The row's own jump wins over the option's, and with neither the next row
                    // follows. An option that jumps to 12 gives index 11.
                    next[i].push_back(jump != 0 ? after : oj != 0 ? std::min(std::max(oj - 1, 0), n) : i + 1);
                }
                if (options == 0) problem(where + ": a choice without any option (reward||text||jump)");
                // The successors come from the options alone, so the common push below must not
                // run for this row.
                continue;
            }
            next[i].push_back(after);
            if (cmd == "scene") {
                if (arg(row, 0).empty())
                    problem(where + ": scene without a background name");
                else
                    needPicture("bg_" + arg(row, 0) + ".jpg", where);
            } else if (cmd == "music") {
                // A music row without a number is accepted and asks for nothing.
                if (!arg(row, 0).empty() && !has("music_" + str(toInt(arg(row, 0))) + ".mp3"))
                    needFile("missing file music_" + str(toInt(arg(row, 0))) + ".mp3", where);
            } else if (cmd == "in") {
                if (!isInteger(arg(row, 1))) {
                    problem(where + ": in needs a character id");
                } else {
                    needFigure(arg(row, 1), arg(row, 4), where);
                    // Whoever stood there is replaced, and a later emote for this place is checked
                    // against the new figure.
                    stage[position(arg(row, 3))] = arg(row, 1);
                }
            } else if (cmd == "emote") {
                // The row names a place, not a person, so the stage has to tell whose face
                // pictures are needed.
                auto who = stage.find(position(arg(row, 0)));
                if (who == stage.end())
                    problem(where + ": emote for '" + arg(row, 0) + "', where nobody came in");
                else
                    needFigure(who->second, arg(row, 1), where);
            } else if (cmd == "move") {
                auto who = stage.find(position(arg(row, 0)));
                if (who == stage.end())
                    problem(where + ": move from '" + arg(row, 0) + "', where nobody came in");
                else
                    stage[position(arg(row, 1))] = who->second;
            } else if (cmd == "out") {
                // erase returns the number of entries removed, so 0 means the place was already
                // empty.
                if (!stage.erase(position(arg(row, 0))))
                    problem(where + ": out for '" + arg(row, 0) + "', where nobody came in");
            } else if (cmd == "say") {
                const std::string speaker = arg(row, 0);
                if (arg(row, 1).empty()) problem(where + ": say without a sentence");
                // Narration has no speaker's picture. The branch is empty so that aside does not
                // fall through to the last one, which would ask for xt_aside.png.
                if (speaker == "aside") {
                } else if (speaker == "2" || speaker == "3" || speaker == "5" || speaker == "6" ||
                           speaker == "8") {
                    // These speakers have one picture for each of the three ages, and the script
                    // may play at any of them.
                    for (int g = 1; g <= 3; ++g) needPicture("xt_" + speaker + "_" + str(g) + ".png", where);
                } else if (speaker == "10") {
                    needPicture("xt_10.png", where);
                    needPicture("xt_10_1.png", where);
                } else if (speaker.empty()) {
                    problem(where + ": say without a speaker");
                } else {
                    needPicture("xt_" + speaker + ".png", where);
                }
            } else if (cmd == "word") {
                if (arg(row, 0).empty()) problem(where + ": word without a line");
                // Each line is tested alone, because the bar between lines is ASCII and would fail
                // the test itself.
                for (const auto& line : split(arg(row, 0), "|"))
                    if (!threeByteText(line))
                        problem(where +
                                ": narration may hold only Chinese characters and full-width punctuation");
            } else if (cmd == "cgin") {
                const int pic = toInt(arg(row, 0));
                if (pic == 0)
                    problem(where + ": cgin without a picture id");
                else
                    needPicture(pic == 300 ? "cg_300.png" : "cg_" + str(pic) + ".jpg", where);
            } else if (cmd == "reward") {
                if (toInt(arg(row, 0)) == 0)
                    problem(where + ": reward without an id");
                else
                    needReward(str(toInt(arg(row, 0))), where);
            }
        }
        // No path runs past the last row, and from every row the script can reach a "fin" (a choice may
        // lead back, as long as another option leads on).
        std::vector<bool> reached(n + 1, false), finishes(n + 1, false);
        std::vector<int> todo = {0};
        reached[0] = true;
        while (!todo.empty()) {
            const int i = todo.back();
            todo.pop_back();
            // next has no entry for n, so the walk has to stop there.
            if (i == n) continue;
            for (int j : next[i])
                if (!reached[j]) {
                    // Marked when it is put on the list, so a script that loops back does not add
                    // the same row again.
                    reached[j] = true;
                    todo.push_back(j);
                }
        }
        for (int i = 0; i < n; ++i) finishes[i] = rows[i].size() > 1 && rows[i][1] == "fin";
        // Carries the mark from the fin rows back to the rows that lead to them until a pass
        // changes nothing. For rows 0 to 1 to 2 with fin at 2, the first pass marks row 1 and the
        // second row 0. Each pass but the last marks at least one row, so it ends.
        for (bool changed = true; changed;) {
            changed = false;
            for (int i = 0; i < n; ++i) {
                if (finishes[i] || next[i].empty()) continue;
                bool any = false;
                // One way out is enough. j < n keeps a path past the end from counting as one.
                for (int j : next[i]) any = any || (j < n && finishes[j]);
                if (any) finishes[i] = changed = true;
            }
        }
        if (reached[n]) {
            // Reported for the script as a whole; the search for loops is then left out.
            problem(file + ": runs past its last row without a fin");
        } else {
            for (int i = 0; i < n; ++i)
                if (reached[i] && !finishes[i] && !next[i].empty()) {
                    problem(file + " row " + str(i + 1) + ": loops without reaching a fin");
                    // The first such row is enough, since the other rows of the loop would be
                    // listed for the same cause.
                    break;
                }
        }
    }

    void checkNamedEvents() {
        // The numbers raised by the game join those the pack names, and both are judged together
        // below.
        if (!packOnly_)
            for (const auto& f : kGameEvents)
                for (int id = f.from; id <= f.to; ++id) needEvent(str(id), f.why);
        // who is a sorted set, so the message names the alphabetically first place that asks. The
        // ids on both sides were written from their numbers, so they compare as text.
        for (const auto& [id, who] : named_)
            if (!scripts_.count(id)) problem("missing script " + id + ".csv (named by " + *who.begin() + ")");
        for (const auto& [id, who] : taskEvents_)
            if (!scripts_.count(id))
                problem(*who.begin() + ": waits for event " + id + ", which has no script");
        // A rule against an event without a script can never take effect, so it is reported like a
        // wait for one.
        for (const auto& [id, who] : ruledOut_)
            if (!scripts_.count(id))
                problem(*who.begin() + ": rules out event " + id + ", which has no script");
    }

    fs::path dir_;
    std::string key_;
    bool packOnly_;
    int language_;
    // Null when no word table was given; the Taiwan check is then skipped.
    const tools::PhraseTable* taiwan_;
    std::string castFile_;
    // The names checks look up, in plain form in the second language, even where only the variant
    // is on disk.
    std::set<std::string> files_;
    std::map<std::string, std::string> onDisk_;  // name -> the "_ft" file read for it
    // The frame names of all sheets in one set, so a picture may sit in any sheet.
    std::set<std::string> frames_;
    std::map<std::string, eng::PlistValue> plists_;
    std::map<std::string, Table> tables_;
    // Keyed by the number without leading zeros, the same form as the ids in the maps below.
    std::map<std::string, std::vector<Row>> scripts_;
    // Filled by checkRewardTable and empty before it.
    std::set<int> rewardIds_;
    std::set<std::string> endings_;
    std::map<std::string, std::set<std::string>> named_;       // event id -> who names it
    std::map<std::string, std::set<std::string>> taskEvents_;  // event id -> rows that wait for it
    std::map<std::string, std::set<std::string>> ruledOut_;    // event id -> rows it must not have played
    std::map<std::string, std::vector<std::string>> missing_;  // what is missing -> who names it
    std::vector<std::string> problems_;
    std::set<std::string> seen_;
};

// Returns 2 for wrong arguments or an unreadable word table, otherwise the result of the run.
int lint(const sproutdata::Invocation& inv) {
    bool packOnly = false;
    int language = 1;
    bool bad = false;
    std::vector<std::string> dirs;
    std::string phrasesFile, castFile;
    for (size_t i = 0; i < inv.args.size(); ++i) {
        const std::string& a = inv.args[i];
        if (a == "--pack-only") {
            packOnly = true;
        } else if (a == "--language") {
            // An option at the end of the line gets an empty value, which leads to language 0 and
            // so to the usage text. --cast and --phrases refuse an empty value in the same way.
            const std::string n = i + 1 < inv.args.size() ? inv.args[++i] : "";
            language = n == "1" ? 1 : n == "2" ? 2 : 0;
            bad = bad || language == 0;
        } else if (a == "--cast") {
            castFile = i + 1 < inv.args.size() ? inv.args[++i] : "";
            bad = bad || castFile.empty();
        } else if (a == "--phrases") {
            phrasesFile = i + 1 < inv.args.size() ? inv.args[++i] : "";
            bad = bad || phrasesFile.empty();
        } else {
            // An option that is not known lands here too; together with the real folder that makes
            // two and brings up the usage text.
            dirs.push_back(a);
        }
    }
    if (bad || dirs.size() != 1) {
        std::fprintf(
            stderr,
            "usage: sprout-data lint [--pack-only] [--language 1|2] [--phrases FILE] [--cast CAST.md] DIR\n");
        return 2;
    }
    // Declared outside the block below, because the Linter keeps a pointer to it until its run
    // ends.
    tools::PhraseTable taiwan;
    if (!phrasesFile.empty()) {
        std::string text, error;
        std::ifstream in(phrasesFile, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        text = ss.str();
        // A file that cannot be read never reaches parse, so error is still empty and the general
        // message is printed.
        if (!in || !taiwan.parse(text, error)) {
            std::fprintf(stderr, "sprout-data lint: %s: %s\n", phrasesFile.c_str(),
                         error.empty() ? "cannot be read" : error.c_str());
            return 2;
        }
    }
    // The pointer is null without --phrases. A word table given for the first language is parsed
    // but plays no part in the checks, as run() uses it for the second language only.
    return Linter(dirs[0], inv.key, packOnly, language, phrasesFile.empty() ? nullptr : &taiwan, castFile)
        .run();
}

// Its constructor enters the command at program start, so the source only has to be linked in for
// lint to be offered.
sproutdata::RegisterCommand registerLint("lint",
                                         "lint [--pack-only] [--language 1|2] [--phrases FILE] [--cast "
                                         "CAST.md] DIR  list what a built content pack lacks",
                                         lint);

}  // namespace
