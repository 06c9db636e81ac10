/*
 * Static helpers over shared state: the preference store, the window size and the current
 * language. The save methods swap their arguments into the store's key, value order, and the load
 * methods supply the defaults for absent keys. Texts are looked up in files named by LB, which
 * reads the language on every call, so a change shows at the next lookup and leaves strings
 * already returned as they were.
 */
#include "foundation/BoPoint.h"

#include "base/Log.h"
#include "foundation/Plists.h"
#include "platform/Plist.h"
#include "platform/UserDefault.h"
#include "scene/Director.h"

void BoPoint::saveIntegerToXML(int value, const std::string& key) {
    eng::UserDefault::instance().setInt(key, value);
}

void BoPoint::saveBoolToXML(bool value, const std::string& key) {
    eng::UserDefault::instance().setBool(key, value);
}

void BoPoint::saveStringFromXML(const std::string& text, const std::string& key) {
    eng::UserDefault::instance().setString(key, text);
}

bool BoPoint::hasKey(const std::string& key) {
    return eng::UserDefault::instance().has(key);
}

int BoPoint::loadIntegerFromXML(const std::string& key) {
    return eng::UserDefault::instance().getInt(key, 0);
}

bool BoPoint::loadBoolFromXML(const std::string& key) {
    return eng::UserDefault::instance().getBool(key, false);
}

std::string BoPoint::loadStringFromXML(const std::string& key) {
    return eng::UserDefault::instance().getString(key, "");
}

eng::Size BoPoint::windowSize() {
    return eng::Director::instance().winSize();
}

// In a 640 x 1136 window (320, 480) becomes (320, 568): each axis has its own scale.
eng::Point BoPoint::spIOS1(int x, int y) {
    eng::Size size = windowSize();
    return eng::Point(x * size.width / 640.0f, y * size.height / 960.0f);
}

namespace {
int languageCode = 1;
}  // namespace

int BoPoint::Language() {
    return languageCode;
}

void BoPoint::setLanguage(int language) {
    if (language != 1 && language != 2) {
        eng::log("language %d refused: 1 or 2", language);
        return;
    }
    languageCode = language;
}

// The suffix goes before the first dot: for language 2 "reward.csv" becomes "reward_ft.csv" and
// "a.b.csv" becomes "a_ft.b.csv".
std::string BoPoint::LB(const std::string& name) {
    if (Language() == 1) return name;
    size_t dot = name.find('.');
    if (dot == std::string::npos) return name + "_ft";
    return name.substr(0, dot) + "_ft." + name.substr(dot + 1);
}

std::string BoPoint::caption(const std::string& key, const std::string& fallback) {
    const eng::PlistValue& captions = Plists::get(LB("captions.plist"));
    const eng::PlistValue& text = captions.get(key);
    // An entry that is not a text is treated like an absent one: logged, and replaced by the
    // fallback.
    if (text.isString()) return text.asString();
    eng::log("%s: no caption %s", LB("captions.plist").c_str(), key.c_str());
    return fallback;
}

std::string BoPoint::caption(const std::string& key, const std::string& fallback,
                             const std::vector<std::string>& values) {
    const std::string format = caption(key, fallback);
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        // A "%" before any other character, or at the very end, is copied as it stands. Tokens
        // left over when the values run out vanish: "%d of %d" with the one value "3" gives "3 of
        // ".
        const bool token = format[i] == '%' && i + 1 < format.size() &&
                           (format[i + 1] == 's' || format[i + 1] == 'i' || format[i + 1] == 'd');
        if (!token) {
            out += format[i];
            continue;
        }
        if (next < values.size()) out += values[next++];
        ++i;
    }
    return out;
}

std::string BoPoint::RB(int index) {
    // Must come before the cast, which would turn -1 into a huge index.
    if (index < 0) return std::string();
    return Plists::get(LB("RBS.plist")).at(static_cast<size_t>(index)).asString();
}
