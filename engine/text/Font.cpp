/*
 * Turns font names into open SDL_ttf fonts, measures and wraps text with them, and draws finished
 * lines into a texture. `font` asks `resolve` for a face, gets the file's contents from
 * `fileBytes` and keeps the opened font in `open_`. Open fonts go on reading from the strings in
 * `files_`, so those must outlive them. Widths and layouts are keyed by font pointer and mean
 * nothing once that font is closed, which is why `clear` drops everything together.
 */
#include "text/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>
#ifndef SPROUT_NO_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

#include "base/Context.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "render/Texture.h"

namespace eng {

namespace {

const char* const kPackFont = "sprout-font.ttf";

// Starts SDL_ttf on first need, so callers of `font` have no setup step; after a failure the next
// call tries again.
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
#ifdef SPROUT_NO_FONTCONFIG
    (void)bold;
    (void)out;
    return false;
#else
    if (!FcInit()) return false;
    FcPattern* pattern = FcPatternCreate();
    FcLangSet* langs = FcLangSetCreate();
    FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>("zh-cn"));
    FcPatternAddLangSet(pattern, FC_LANG, langs);
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // fontconfig needs both substitutions applied to the pattern before it can match properly.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    bool ok = false;
    if (match) {
        FcChar8* file = nullptr;
        FcCharSet* chars = nullptr;
        int index = 0, weight = FC_WEIGHT_REGULAR;
        // FcFontMatch returns the nearest font even when it lacks the language asked for, so the
        // face must prove it has two common Chinese characters.
        bool coversChinese = FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch &&
                             FcCharSetHasChar(chars, 0x4E2D) && FcCharSetHasChar(chars, 0x6587);
        if (coversChinese && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
            // fontconfig reports the asked weight and sets "embolden" when the face itself is not bold.
            FcBool embolden = FcFalse;
            FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden);
            // `file` points into `match`, so the path is copied out before the pattern is
            // destroyed.
            out.path = reinterpret_cast<const char*>(file);
            out.index = index;
            // Thickening applies only to a bold request: a regular-weight face found for "bold"
            // gets it, a truly bold face does not.
            out.syntheticBold = bold && (embolden || weight < FC_WEIGHT_DEMIBOLD);
            ok = true;
        }
        FcPatternDestroy(match);
    }
    FcLangSetDestroy(langs);
    FcPatternDestroy(pattern);
    return ok;
#endif
}

}  // namespace

FontCache& FontCache::instance() {
    return ContextSlot<FontCache>::get("the font cache");
}

FontCache::~FontCache() {
    clear();
}

// Looks for the words anywhere in the name, whatever their case, so "Arial-Black" counts as bold.
// The unsigned char parameter matters because tolower is undefined for negative values, which
// bytes of non-ASCII names can be.
bool FontCache::isBoldName(const std::string& fontName) {
    std::string lower(fontName);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower.find("bold") != std::string::npos || lower.find("heavy") != std::string::npos ||
           lower.find("black") != std::string::npos;
}

// Apart from names of shipped files, only boldness matters, so `faces_` holds at most two entries,
// "bold" and "regular". Shipped files are looked up on every call and never enter that map.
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
    // A shipped file is used as it is, without synthetic bold even when its name says bold.
    if (!shipped.empty()) return FontFace{shipped, 0, false};
    auto it = faces_.find(key);
    if (it != faces_.end()) return it->second;
    FontFace face;
    // The content pack's own font first, so text measures the same on every build; it has one face,
    // and bold is drawn from it.
    const std::string packFont = FileUtils::instance().fullPathForFilename(kPackFont);
    if (!packFont.empty()) {
        face = FontFace{packFont, 0, bold};
    } else if (!matchChinese(bold, face)) {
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
        log("text: the content pack has no %s and no installed font covers Chinese; install "
            "fonts-wqy-microhei",
            kPackFont);
        warned_ = true;
    }
    // An empty face is remembered too, so a failed search is not repeated until `clear`.
    faces_[key] = face;
    return face;
}

TTF_Font* FontCache::font(const std::string& fontName, int pixelSize) {
    if (pixelSize <= 0) pixelSize = 12;
    if (pixelSize > 512) pixelSize = 512;
    if (!ensureTtf()) return nullptr;
    FontFace face = resolve(fontName);
    if (face.path.empty()) return nullptr;
    // Keyed by the resolved face rather than the name: "Helvetica" and "Arial" at 20 pixels share
    // one open font.
    auto key = std::make_tuple(face.path, face.index, face.syntheticBold, pixelSize);
    auto it = open_.find(key);
    if (it != open_.end()) return it->second;
    const std::string* bytes = fileBytes(face.path);
    if (!bytes) return nullptr;
    // SDL does not copy this memory; the font reads from the string in `files_` for as long as it
    // is open.
    SDL_RWops* source = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    // The 1 hands the stream to SDL_ttf, which closes it with the font or when opening fails.
    TTF_Font* font = source ? TTF_OpenFontIndexRW(source, 1, pixelSize, face.index) : nullptr;
    if (!font) {
        log("text: cannot open %s: %s", face.path.c_str(), TTF_GetError());
        return nullptr;
    }
    // Set once here, since the synthetic flag is part of the key and a plain font of the same file
    // and size is a separate object.
    if (face.syntheticBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    open_[key] = font;
    return font;
}

const std::string* FontCache::fileBytes(const std::string& path) {
    auto it = files_.find(path);
    if (it != files_.end()) return &it->second;
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened leaves the stream failed but not at its end. An empty result
    // is not stored, so a later call reads the file again.
    if (!in.good() && !in.eof()) bytes.clear();
    if (bytes.empty()) {
        log("text: cannot read the font %s", path.c_str());
        return nullptr;
    }
    // Map nodes do not move when others are added, so the pointer stays good until `clear`.
    return &files_.emplace(path, std::move(bytes)).first->second;
}

void FontCache::clear() {
    // Closing a font after SDL_ttf has shut down is not allowed, so then the pointers are merely
    // forgotten.
    if (TTF_WasInit()) {
        for (auto& entry : open_) TTF_CloseFont(entry.second);
    }
    open_.clear();
    // A font opened later may get the address of a closed one and would otherwise find its old
    // widths and layouts.
    widths_.clear();
    layouts_.clear();
    files_.clear();  // after the fonts that read from them
    faces_.clear();
}

namespace {

int measureWidth(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (font && !text.empty()) TTF_SizeUTF8(font, text.c_str(), &w, &h);
    return w;
}

}  // namespace

int FontCache::width(TTF_Font* font, const std::string& text) {
    if (!font || text.empty()) return 0;
    auto& known = widths_[font];
    auto it = known.find(text);
    if (it != known.end()) return it->second;
    const int w = measureWidth(font, text);
    known.emplace(text, w);
    return w;
}

// The reference stays valid while other texts are added, because both kinds of map keep their
// elements in place; it ends with `clear`. A null font or empty text gives an empty list.
const std::vector<std::string>& FontCache::wrapped(TTF_Font* font, const std::string& text, int maxWidth) {
    auto& known = layouts_[font];
    auto key = std::make_pair(maxWidth, text);
    auto it = known.find(key);
    if (it != known.end()) return it->second;
    std::vector<std::string> lines;
    if (font && !text.empty())
        lines =
            TextLayout::wrap(text, maxWidth, [this, font](const std::string& s) { return width(font, s); });
    return known.emplace(std::move(key), std::move(lines)).first->second;
}

// Goes past the width cache, so it stores nothing and also works for fonts this cache did not
// open.
int textWidth(TTF_Font* font, const std::string& text) {
    return measureWidth(font, text);
}

int lineSkip(TTF_Font* font) {
    return font ? TTF_FontLineSkip(font) : 0;
}

Texture* setLines(TTF_Font* font, const std::vector<std::string>& lines, int w, int h, int top,
                  TextHAlignment align) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log("text: cannot make a %dx%d picture for a label", w, h);
        return nullptr;
    }
    // White with zero alpha rather than black, so smoothing at glyph edges does not pull in a dark
    // fringe.
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 0));
    const int skip = lineSkip(font);
    int y = top;
    for (const std::string& line : lines) {
        if (!line.empty() && font) {
            SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
            if (rendered) {
                int lw = rendered->w;
                int x = 0;
                // In a picture 100 wide, a line of 60 starts at 20 when centred and at 40 when
                // right-aligned. A line wider than the picture gets a negative start and SDL clips
                // it.
                if (align == TextHAlignment::Center) x = (w - lw) / 2;
                if (align == TextHAlignment::Right) x = w - lw;
                // Copies the glyph pixels with their alpha unchanged instead of blending them onto
                // the background.
                SDL_SetSurfaceBlendMode(rendered, SDL_BLENDMODE_NONE);
                SDL_Rect dst{x, y, rendered->w, rendered->h};
                SDL_BlitSurface(rendered, nullptr, surface, &dst);
                SDL_FreeSurface(rendered);
            }
        }
        // Outside the test above, so an empty line still takes up its height.
        y += skip;
    }
    return Texture::createWithSurface(surface);
}

}  // namespace eng
