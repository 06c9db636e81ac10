/*
 * Holds one table of the picture names the game uses, plain names and patterns, and checks the
 * content pack against it. table() joins two constant arrays once; names() walks the result and
 * spells out the one-number patterns whose numbers parseNumbers() can read; checkPack() looks for
 * those names as files and, when one is not found, among the frame names sheetFrames() gathers
 * from the plists in the search path. courseBackground() stands apart: it maps a course to a
 * background number without reading the table, so the two have to be kept in step by hand. The
 * table is the only state that lasts between calls.
 */
#include "foundation/GamePictures.h"

#include <cstdlib>
#include <filesystem>
#include <set>

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "platform/Plist.h"

namespace {

// Pictures the screens ask for by their own names.
const char* const kNamed[] = {"again.png",
                              "androidlogo.png",
                              "badge_reward.png",
                              "autumn.png",
                              "bg_22.png",
                              "bg_attline.png",
                              "bg_backlog.png",
                              "bg_bubble.png",
                              "bg_chart.png",
                              "bg_corritor.png",
                              "bg_gem.png",
                              "bg_general.png",
                              "bg_holiday.png",
                              "bg_home.png",
                              "bg_monthstate.png",
                              "bg_namepicker.png",
                              "bg_nameplate.png",
                              "bg_newgame.png",
                              "bg_plan_l.png",
                              "bg_plan_s.png",
                              "bg_pop_1.png",
                              "bg_scenename.png",
                              "bg_set_plan.png",
                              "bg_setup.png",
                              "bg_shop.png",
                              "bg_slots.png",
                              "bg_statmet.png",
                              "bg_statnew.png",
                              "bg_subtitle.png",
                              "bg_tchoosen.png",
                              "bg_wardrobe.png",
                              "bg_wave.png",
                              "bg_wave_bar.png",
                              "bg_wavetips.png",
                              "blank.png",
                              "butter_accept.png",
                              "butter_clothes_bg.png",
                              "butter_clothes_choose.png",
                              "butter_clothes_choose2.png",
                              "butter_dialog.png",
                              "butter_dialog2.png",
                              "butter_messageus.png",
                              "butter_name_0.png",
                              "butter_refuse.png",
                              "butter_setup_left.png",
                              "butter_setup_left2.png",
                              "butter_setup_right.png",
                              "butter_setup_right2.png",
                              "button_Concern_1.png",
                              "button_album.png",
                              "button_album_c.png",
                              "button_album_ending.png",
                              "button_album_event.png",
                              "button_album_g.png",
                              "button_album_h.png",
                              "button_album_vacation.png",
                              "button_auto.png",
                              "button_auto_on.png",
                              "button_back.png",
                              "button_cancel.png",
                              "button_card.png",
                              "button_chart.png",
                              "button_class.png",
                              "button_close.png",
                              "button_clothes.png",
                              "button_concerm.png",
                              "button_concerm_ft.png",
                              "button_continue.png",
                              "button_date.png",
                              "button_delete.png",
                              "button_divination_1.png",
                              "button_divination_2.png",
                              "button_done.png",
                              "button_done_1.png",
                              "button_done_2.png",
                              "button_draw.png",
                              "button_gotit.png",
                              "button_hair.png",
                              "button_help.png",
                              "button_hospa.png",
                              "button_hospb.png",
                              "button_log.png",
                              "button_main_menu1.png",
                              "button_main_menu2.png",
                              "button_main_misson1.png",
                              "button_main_misson2.png",
                              "button_main_options1.png",
                              "button_main_options2.png",
                              "button_main_out1.png",
                              "button_main_out2.png",
                              "button_main_plan1.png",
                              "button_main_plan2.png",
                              "button_main_setup1.png",
                              "button_main_setup2.png",
                              "button_main_slots1.png",
                              "button_main_slots2.png",
                              "button_main_sound1.png",
                              "button_main_sound2.png",
                              "button_main_stat1.png",
                              "button_main_stat2.png",
                              "button_main_talk1.png",
                              "button_main_talk2.png",
                              "button_main_tips1.png",
                              "button_main_tips2.png",
                              "button_main_wardrobe1.png",
                              "button_main_wardrobe2.png",
                              "button_monthday_1.png",
                              "button_monthday_2.png",
                              "button_more.png",
                              "button_name.png",
                              "button_name_female.png",
                              "button_name_male.png",
                              "button_name_normal.png",
                              "button_newgame.png",
                              "button_next.png",
                              "button_now.png",
                              "button_obj_a1.png",
                              "button_obj_a2.png",
                              "button_obj_b1.png",
                              "button_obj_b2.png",
                              "button_obj_c1.png",
                              "button_ok.png",
                              "button_ornament.png",
                              "button_picker.png",
                              "button_pop_shop.png",
                              "button_pre.png",
                              "button_save.png",
                              "button_setup.png",
                              "button_sex_boy_1.png",
                              "button_sex_female_1.png",
                              "button_sex_female_2.png",
                              "button_sex_girl_1.png",
                              "button_sex_girl_2.png",
                              "button_sex_male_1.png",
                              "button_sex_male_2.png",
                              "button_shop1.png",
                              "button_shop2.png",
                              "button_shop_clothes.png",
                              "button_shop_dessert.png",
                              "button_shop_hair.png",
                              "button_shop_ornament.png",
                              "button_shop_res.png",
                              "button_skip.png",
                              "button_skip_on.png",
                              "button_slot_load.png",
                              "button_slot_load_grey.png",
                              "button_slot_save.png",
                              "button_slots.png",
                              "button_soldout.png",
                              "button_talk_a1.png",
                              "button_talk_a2.png",
                              "button_talk_b1.png",
                              "button_talk_b2.png",
                              "button_talk_c1.png",
                              "button_talk_c2.png",
                              "button_wardrobe.png",
                              "button_wardrobe_l.png",
                              "button_wardrobe_m.png",
                              "button_wardrobe_s.png",
                              "button_wechat.png",
                              "button_yes.png",
                              "button_yes2.png",
                              "buttonbg_8.png",
                              "buttonbg_gohome.png",
                              "buttonguanggung.png",
                              "buttonzhanpu.png",
                              "candyButton.png",
                              "cg_44.jpg",
                              "chart_dot.png",
                              "chart_frame.png",
                              "chart_key_feel.png",
                              "chart_key_force.png",
                              "chart_key_glamour.png",
                              "chart_key_iq.png",
                              "chart_key_magic.png",
                              "chart_key_morality.png",
                              "chart_key_physical_power.png",
                              "chart_key_popularity.png",
                              "chart_key_sin.png",
                              "chart_key_temperament.png",
                              "chart_key_thoughtfulness.png",
                              "chart_key_tired.png",
                              "chunjie.png",
                              "cloud_1.png",
                              "cloud_2.png",
                              "draw_bg.png",
                              "draw_button_begin.png",
                              "draw_button_over.png",
                              "draw_choose.png",
                              "draw_draw.png",
                              "draw_hand.png",
                              "draw_pop-up.png",
                              "end_1.png",
                              "end_2.png",
                              "focus_ring.png",
                              "game_bg.png",
                              "glyph_button.png",
                              "glyph_key.png",
                              "icon_autumn.png",
                              "icon_birthday.png",
                              "icon_new year.png",
                              "icon_spring.png",
                              "img_3001.png",
                              "img_class.png",
                              "img_create_1.png",
                              "img_create_3.png",
                              "img_day.png",
                              "img_gold.png",
                              "img_golda.png",
                              "img_main_date.png",
                              "img_main_money.png",
                              "img_main_phy.png",
                              "img_month.png",
                              "img_obj.png",
                              "img_part-time job.png",
                              "img_plan.png",
                              "img_sex_female.png",
                              "img_sex_male.png",
                              "img_stat.png",
                              "img_stat_pl.png",
                              "login_copyright.png",
                              "logo.png",
                              "logoquorin.png",
                              "map_1.jpg",
                              "map_2.jpg",
                              "monthcou.png",
                              "monthcou_bg.png",
                              "monthcou_sb.png",
                              "monthcou_sbsay.png",
                              "mumber_money.png",
                              "mumber_month_1.png",
                              "mumber_month_day.png",
                              "newyear.png",
                              "number_1.png",
                              "number_2.png",
                              "number_age.png",
                              "number_birth.png",
                              "number_classprice.png",
                              "number_classprice2.png",
                              "number_money.png",
                              "number_moneyshop.png",
                              "number_plan_a.png",
                              "number_plan_b.png",
                              "number_plan_c.png",
                              "number_plan_d.png",
                              "number_planf.png",
                              "number_stat1.png",
                              "number_stat3.png",
                              "pic_6.png",
                              "place_18b.png",
                              "place_6_1.png",
                              "plan_main_number1.png",
                              "plan_main_number2.png",
                              "plan_tile_a1.png",
                              "plan_tile_a2.png",
                              "plan_tile_b1.png",
                              "plan_tile_b2.png",
                              "plan_tile_c1.png",
                              "plan_tile_c2.png",
                              "poker_back.png",
                              "poker_back2.png",
                              "poker_front.png",
                              "pop_sb_1.png",
                              "pop_sb_2.png",
                              "pop_sb_shop.png",
                              "pop_sb_special_ft.png",
                              "pop_sb_title.png",
                              "setup_sound_and_boutus.png",
                              "setup_sound_close1.png",
                              "setup_sound_close2.png",
                              "setup_sound_open1.png",
                              "setup_sound_open2.png",
                              "setup_switch_off.png",
                              "setup_switch_on.png",
                              "sky.png",
                              "slider_fill.png",
                              "slider_knob.png",
                              "slider_track.png",
                              "slot_row.png",
                              "stat_heart.png",
                              "stat_heart2.png",
                              "state_bg.png",
                              "task.png",
                              "task_bg.png",
                              "white.png",
                              "xt_1.png",
                              "xt_10.png",
                              "xt_10_1.png",
                              "xt_2_1.png",
                              "yun1.png",
                              "yun2.png",
                              "zahuoButton.png"};

// Families of pictures named by a pattern.
const GamePicture kFamilies[] = {
    // Numbered families with the numbers the screens use.
    {"butter_celebration_%d.png", "1-5", "a screen"},
    {"button_gold_%d.png", "10,50,100,150,200,300,500", "a screen"},
    {"place_%d.png", "0-8,18", "a screen"},
    {"setup_pace_%d.png", "1-3", "a screen"},
    {"setup_pace_%d_on.png", "1-3", "a screen"},
    {"bg_%d.jpg", "1-2,4-5,7-9,13-16,19,30,100", "a background"},
    {"att%d_1.png", "1-13", "a change pop-up"},
    {"att%d_2.png", "1-13", "a change pop-up"},
    {"bg_main_dete_%da.png", "0-9", "the day counter"},
    {"bg_main_dete_%db.png", "0-9", "the day counter"},
    {"plant_%d.png", "1-6", "the yearly plant"},
    {"setup_help_%d.png", "0-4", "the help pages"},
    {"bg_statcha%d.png", "1-6", "the status card"},
    {"stat_headpic%d.png", "1-3", "the status card"},
    {"wc_%d1.png", "1-4", "the castle"},
    {"pic_%d.jpg", "1-5", "the opening"},
    {"word_%d.png", "1-8", "the opening"},
    {"poker_%d.png", "1-26", "the card game"},
    {"pokers_%d.png", "1-4", "the card game"},
    {"cloth_%d.png", "76-78", "a default outfit"},
    {"toufa_%d.png", "183,195,206,218,229,238", "a default hairdo"},
    {"toufa_%d_b.png", "218,238", "a default hairdo"},
    {"emote_2_%d_1a.png", "1-3", "the girl's blink"},
    {"emote_2_%d_1b.png", "1-3", "the girl's blink"},
    {"emote_2_%d_1c.png", "1-3", "the girl's blink"},
    {"emote_2_%d_4.png", "1-3", "the girl's ill face on the hub"},
    // Numbered families whose numbers come from the data files (courses, clothes, items, events, cast).
    {"button_class_%da.png", "", "the course panel"},
    {"button_class_%db.png", "", "the course panel"},
    {"sh_%d.png", "", "the planner"},
    {"class_%ds.png", "", "the month's course sticker"},
    {"dh_%d_%d.png", "", "an animation"},
    {"cg_%d.jpg", "", "a story picture"},
    {"cg_%d.png", "", "a story picture"},
    {"cg_%ss.png", "", "the album"},
    {"cg_word_%s.png", "", "the album's endings"},
    {"character_%d_%d.png", "", "a figure"},
    {"emote_%d_%d_%d.png", "", "a face"},
    {"emote_%d_%d_%da.png", "", "a blink"},
    {"emote_%d_%d_%db.png", "", "a blink"},
    {"emote_%d_%d_%dc.png", "", "a blink"},
    {"xt_%s.png", "", "a speaker's name plate"},
    {"xt_%s_%d.png", "", "a speaker's name plate"},
    {"clothicon_%d.png", "", "the wardrobe"},
    {"toufaicon_%d.png", "", "the wardrobe"},
    {"head_%d.png", "", "a head dress"},
    {"headdress_%d.png", "", "a head dress"},
    {"food_%d.png", "", "the shops"},
    {"thing_%d.png", "", "the shops"},
};

// The frames of every sheet (a plist with "frames") in the search path.
std::set<std::string> sheetFrames() {
    namespace fs = std::filesystem;
    // A set, because checkPack() only asks whether a name is present and a name found in two
    // sheets counts once. Frame names are kept just as the sheets spell them, so a frame stands in
    // for a picture only under the full name, ending included: a frame called "logo" does not
    // supply "logo.png".
    std::set<std::string> frames;
    // Only the top level of each search path is read, as directory_iterator does not go down into
    // subfolders. A sheet in a subfolder counts only when that subfolder is a search path itself.
    for (const std::string& dir : eng::FileUtils::instance().searchPaths()) {
        std::error_code ec;
        // An empty search path is read as the working directory; it has to be spelled "." because
        // an empty path cannot be opened as a directory. With the error code passed in, a folder
        // that does not exist gives an iterator already at its end, so the loop moves on to the
        // next search path where the plain constructor would throw.
        for (const auto& entry : fs::directory_iterator(dir.empty() ? "." : dir, ec)) {
            // The comparison is exact, dot and case included: "hub.plist" passes, "hub.PLIST" does
            // not.
            if (entry.path().extension() != ".plist") continue;
            std::string text;
            // Searching the raw text first spares a full parse of the plists that are not sheets,
            // such as lists of clothes or texts. A file that cannot be read is passed over in the
            // same way, so its frames do not count as present.
            if (!eng::FileUtils::readFile(entry.path().string(), text) ||
                text.find("<key>frames</key>") == std::string::npos)
                continue;
            const eng::PlistValue sheet = eng::PlistValue::parse(text, entry.path().filename().string());
            // Only the keys matter here, one for each picture in the sheet; where a frame lies in
            // the sheet is not looked at.
            for (const std::string& frame : sheet["frames"].keys()) frames.insert(frame);
        }
    }
    return frames;
}

}  // namespace

// The table is built on the first call and lasts as long as the program, so callers may keep the
// reference and need no copy. Its rows hold bare pointers, which is fine for the string literals
// above; a row made from a temporary std::string would be left pointing at freed memory.
const std::vector<GamePicture>& GamePictures::table() {
    // A static inside the function is set up once, on first use, even when several threads arrive
    // together. It can also be used while other files' statics are still being set up, which a
    // global vector could not promise.
    static const std::vector<GamePicture> all = [] {
        std::vector<GamePicture> t;
        // Plain names come first and carry empty numbers. Empty numbers alone do not mark a plain
        // name, since patterns fed by the data files have them too: names() goes by the missing
        // '%'. A '%' in one of the plain names would make it a pattern without numbers, and
        // names() would leave it out.
        for (const char* name : kNamed) t.push_back({name, "", "a screen"});
        t.insert(t.end(), std::begin(kFamilies), std::end(kFamilies));
        return t;
    }();
    return all;
}

// Cuts the text at its commas and reads each part as one number or as FIRST-LAST with both ends
// included. For "0-8,18" the part "0-8" adds 0 to 8, then "18" adds one more: ten numbers. Order
// and repeats stay as written, so "3,1,1" gives {3, 1, 1}.
bool GamePictures::parseNumbers(const std::string& text, std::vector<int>& out) {
    // Earlier content is dropped even when the text is then refused. A refusal does not empty the
    // list again: "1-3,x" returns false with {1, 2, 3} left in it, so the list means something
    // only after true.
    out.clear();
    size_t pos = 0;
    // The test is <= and not < so that an empty part at the end is still seen. "1," has size 2 and
    // pos becomes 2 after the first part; the extra turn reads "" and refuses the text. Empty text
    // takes one such turn as well.
    while (pos <= text.size()) {
        size_t comma = text.find(',', pos);
        // The last part has no comma after it, so the end of the text stands in for one. The step
        // at the bottom then puts pos one past the size, which ends the loop.
        if (comma == std::string::npos) comma = text.size();
        const std::string part = text.substr(pos, comma - pos);
        // The search starts at the second character so that a leading minus belongs to the number:
        // "-3" has no dash and reads as minus three, while "-3--1" splits at its second '-' and
        // gives -3, -2, -1. On an empty part the start lies past the end and find() just reports
        // nothing.
        const size_t dash = part.find('-', 1);
        char* end = nullptr;
        const long first = std::strtol(part.c_str(), &end, 10);
        // strtol stops at the first character it cannot use, so where it stopped tells whether the
        // part is well formed: at the end for a single number, at the dash for a range. "7x" and
        // "1x-3" both stop at the 'x' and are refused. If it did not move at all there was no
        // number, as in "x". Leading blanks are skipped by strtol, so "1, 3" is accepted.
        if (part.empty() || end == part.c_str() || (dash == std::string::npos ? *end != '\0' : *end != '-'))
            return false;
        // A single number is treated as a range of one, so the loop below serves both cases.
        long last = first;
        if (dash != std::string::npos) {
            const char* from = part.c_str() + dash + 1;
            last = std::strtol(from, &end, 10);
            // The second number must run to the end of the part, which refuses "1-" and "1-3-5". A
            // falling range such as "3-1" is refused too, while "5-5" passes and gives one number.
            // Every accepted part therefore adds at least one number.
            if (end == from || *end != '\0' || last < first) return false;
        }
        for (long n = first; n <= last; ++n) out.push_back(static_cast<int>(n));
        pos = comma + 1;
    }
    return !out.empty();
}

// Goes through the table in its order, so the plain names come before the spelled-out patterns.
// Names are not checked for repeats here; checkPack() takes care of those. Each call builds the
// whole list anew, with its own copies of the strings.
std::vector<std::pair<std::string, std::string>> GamePictures::names() {
    std::vector<std::pair<std::string, std::string>> out;
    for (const GamePicture& p : table()) {
        const std::string name = p.name;
        const size_t at = name.find("%d");
        // Any '%' makes a pattern, not just "%d": testing for "%d" alone would let "xt_%s.png"
        // through as if it were the name of a real file.
        if (name.find('%') == std::string::npos) {
            out.emplace_back(name, p.shownBy);
            continue;
        }
        // A pattern: spelled out when it has one number and the table gives its numbers.
        std::vector<int> numbers;
        // The order of the tests matters. A pattern without numbers falls out first; the test for
        // a missing "%d" has to come before at is used as a position; parseNumbers() runs last, on
        // patterns that can be spelled out. A second '%' after the "%d" drops the pattern because
        // one list of numbers cannot fill two places. Numbers that parseNumbers() refuses drop the
        // whole family without a log line, and checkPack() then looks for none of it.
        if (!*p.numbers || at == std::string::npos || name.find('%', at + 1) != std::string::npos ||
            !parseNumbers(p.numbers, numbers))
            continue;
        // The number takes the place of the two characters "%d", hence at + 2. "att%d_1.png" with
        // "1-13" has at = 3 and gives "att1_1.png" to "att13_1.png"; "wc_%d1.png" with "1-4" gives
        // "wc_11.png", "wc_21.png", "wc_31.png" and "wc_41.png". Numbers are written without
        // leading zeros.
        for (int n : numbers)
            out.emplace_back(name.substr(0, at) + std::to_string(n) + name.substr(at + 2), p.shownBy);
    }
    return out;
}

// Looks for each name as a file first and turns to the sheets only for those not found. The frames
// are gathered anew on each call that needs them, so a later call sees a pack that has changed in
// between.
int GamePictures::checkPack() {
    const eng::FileUtils& files = eng::FileUtils::instance();
    std::set<std::string> frames;
    // A flag of its own is needed because an empty set of frames is a valid answer: in a pack
    // without sheets, testing frames.empty() would read every search path again for each missing
    // name.
    bool framesRead = false;
    std::set<std::string> missing;
    for (const auto& [name, shownBy] : names()) {
        if (files.isFileExist(name)) continue;
        // Gathering the frames means reading and parsing every sheet, so it waits for the first
        // name that is not a file. A pack that holds every picture as a file never pays for it.
        if (!framesRead) {
            frames = sheetFrames();
            framesRead = true;
        }
        // insert() reports whether the name was new, so a name that stands in the table twice is
        // logged and counted once. The frames are asked first, which keeps a picture found in a
        // sheet out of the missing set.
        if (!frames.count(name) && missing.insert(name).second) eng::Log::missingPicture(name);
    }
    return static_cast<int>(missing.size());
}

// Each number given here has to stand in the numbers of the "bg_%d.jpg" row of the table as well,
// as 1, 2, 7 to 9 and 13 to 16 do now. A new background returned here but not added to that row
// would not be looked for by checkPack().
int GamePictures::courseBackground(int courseId) {
    // Courses 1 to 32 share one picture, bg_16.jpg; the later ones are picked one by one below.
    if (courseId >= 1 && courseId <= 32) return 16;
    switch (courseId) {
        case 33:
        case 51:
            return 1;
        case 34:
            return 8;
        case 36:
            return 13;
        case 38:
            return 2;
        case 40:
            return 14;
        case 42:
            return 7;
        case 44:
            return 15;
        case 46:
            return 9;
        default:
            // Ids not named above, such as 35, 37, zero or a negative one, have no background.
            // Callers have to test for 0 before building a file name, as the table lists no
            // bg_0.jpg.
            return 0;
    }
}
