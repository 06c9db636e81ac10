#pragma once
// Static helpers every screen uses: typed preference access, placement on the 640 x 960 design grid,
// the language variant of file names and the numbered interface texts of "RBS.plist".
#include <string>
#include <vector>

#include "base/Types.h"

class BoPoint {
  public:
    // Preference store (absent keys read as 0, false or empty). Note the argument order: value, key.
    static void saveIntegerToXML(int value, const std::string& key);
    static void saveBoolToXML(bool value, const std::string& key);
    static void saveStringFromXML(const std::string& text, const std::string& key);
    static int loadIntegerFromXML(const std::string& key);
    static bool loadBoolFromXML(const std::string& key);
    static std::string loadStringFromXML(const std::string& key);
    static bool hasKey(const std::string& key);

    // A design-grid point scaled to the window: (x * W / 640, y * H / 960).
    static eng::Point spIOS1(int x, int y);
    static eng::Point spIOS3(int x, int y) { return spIOS1(x, y); }
    // The point unchanged.
    static eng::Point spIOS2(int x, int y) {
        return eng::Point(static_cast<float>(x), static_cast<float>(y));
    }
    static eng::Point spIOS4(int x, int y) { return spIOS2(x, y); }
    // The window (design) size spIOS1 scales to.
    static eng::Size windowSize();

    // Device checks: always the tablet branch.
    static int judjeIpad() { return 2; }
    static int isThePad() { return 2; }

    // 1 = simplified Chinese (the default), 2 = traditional Chinese; the host sets it at start.
    static int Language();
    // Values other than 1 and 2 are refused (logged, the language stays).
    static void setLanguage(int language);
    // The file to load for the current language: the name itself for language 1, else "base_ft.ext".
    static std::string LB(const std::string& name);
    // Interface text number `index` of "RBS.plist" of the current language; empty when out of range.
    static std::string RB(int index);
    // A caption the game writes itself ("captions.plist" of the language, key -> text); `fallback`
    // (the first language's text) with a log line when the pack lacks it.
    static std::string caption(const std::string& key, const std::string& fallback);
    // The same with each "%s", "%i" or "%d" of the caption replaced by the next of `values`, in order;
    // a caption is never used as a printf format.
    static std::string caption(const std::string& key, const std::string& fallback,
                               const std::vector<std::string>& values);
};
