#include "text/Font.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>

#include "base/Log.h"
#include "platform/FileUtils.h"

namespace eng {

namespace {

bool ensureTtf() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        log("text: cannot start SDL_ttf: %s", TTF_GetError());
        return false;
    }
    return true;
}

// Asks fontconfig for a font with Chinese coverage, bold or regular.
bool matchChinese(bool bold, FontFace& out) {
    if (!FcInit()) return false;
    FcPattern* pattern = FcPatternCreate();
    FcLangSet* langs = FcLangSetCreate();
    FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>("zh-cn"));
    FcPatternAddLangSet(pattern, FC_LANG, langs);
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    bool ok = false;
    if (match) {
        FcChar8* file = nullptr;
        FcCharSet* chars = nullptr;
        int index = 0, weight = FC_WEIGHT_REGULAR;
        bool coversChinese = FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch &&
                             FcCharSetHasChar(chars, 0x4E2D) && FcCharSetHasChar(chars, 0x6587);
        if (coversChinese && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
            // fontconfig reports the asked weight and sets "embolden" when the face itself is not bold.
            FcBool embolden = FcFalse;
            FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden);
            out.path = reinterpret_cast<const char*>(file);
            out.index = index;
            out.syntheticBold = bold && (embolden || weight < FC_WEIGHT_DEMIBOLD);
            ok = true;
        }
        FcPatternDestroy(match);
    }
    FcLangSetDestroy(langs);
    FcPatternDestroy(pattern);
    return ok;
}

}  // namespace

FontCache& FontCache::instance() {
    static FontCache cache;
    return cache;
}

FontCache::~FontCache() {
    clear();
}

bool FontCache::isBoldName(const std::string& fontName) {
    std::string lower(fontName);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower.find("bold") != std::string::npos || lower.find("heavy") != std::string::npos ||
           lower.find("black") != std::string::npos;
}

FontFace FontCache::resolve(const std::string& fontName) {
    bool bold = isBoldName(fontName);
    std::string key = bold ? "bold" : "regular";
    // A font file shipped with the content wins over the system's.
    std::string shipped;
    if (fontName.size() > 4) {
        std::string ext = fontName.substr(fontName.size() - 4);
        if (ext == ".ttf" || ext == ".ttc" || ext == ".otf")
            shipped = FileUtils::instance().fullPathForFilename(fontName);
    }
    if (!shipped.empty()) return FontFace{shipped, 0, false};
    auto it = faces_.find(key);
    if (it != faces_.end()) return it->second;
    FontFace face;
    if (!matchChinese(bold, face)) {
        static const char* const kKnown[] = {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                                             "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                                             "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc"};
        for (const char* path : kKnown) {
            if (FileUtils::exists(path)) {
                face = FontFace{path, 0, bold};
                break;
            }
        }
    }
    if (face.path.empty() && !warned_) {
        log("text: no installed font covers Chinese; install fonts-wqy-microhei");
        warned_ = true;
    }
    faces_[key] = face;
    return face;
}

TTF_Font* FontCache::font(const std::string& fontName, int pixelSize) {
    if (pixelSize <= 0) pixelSize = 12;
    if (pixelSize > 512) pixelSize = 512;
    if (!ensureTtf()) return nullptr;
    FontFace face = resolve(fontName);
    if (face.path.empty()) return nullptr;
    auto key = std::make_tuple(face.path, face.index, face.syntheticBold, pixelSize);
    auto it = open_.find(key);
    if (it != open_.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(face.path.c_str(), pixelSize, face.index);
    if (!font) {
        log("text: cannot open %s: %s", face.path.c_str(), TTF_GetError());
        return nullptr;
    }
    if (face.syntheticBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    open_[key] = font;
    return font;
}

void FontCache::clear() {
    if (TTF_WasInit()) {
        for (auto& entry : open_) TTF_CloseFont(entry.second);
    }
    open_.clear();
    faces_.clear();
}

}  // namespace eng
