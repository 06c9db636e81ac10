#pragma once
// System fonts: any font name ("Helvetica-Bold", "MarkerFelt-Thin", "Arial"...) maps through fontconfig to
// an installed font that covers Chinese; a name with "Bold" gets the bold face, or a synthetic bold.
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "text/TextLayout.h"

typedef struct _TTF_Font TTF_Font;

namespace eng {

class Texture;

struct FontFace {
    std::string path;
    int index = 0;
    bool syntheticBold = false;
};

class FontCache {
  public:
    // The current engine context's.
    static FontCache& instance();
    FontCache() = default;
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // Where the font of that name is found; empty path when no usable font is installed.
    FontFace resolve(const std::string& fontName);
    // An open font of that name and pixel size (cached), or nullptr after a log line.
    TTF_Font* font(const std::string& fontName, int pixelSize);
    void clear();

    static bool isBoldName(const std::string& fontName);

    // The width of `text` in a font this cache opened, measured once per font and text.
    int width(TTF_Font* font, const std::string& text);
    // `text` wrapped to `maxWidth` pixels in a font this cache opened, laid out once per font, width
    // and text.
    const std::vector<std::string>& wrapped(TTF_Font* font, const std::string& text, int maxWidth);

  private:
    // The bytes of a font file, read once; null after a log line when it cannot be read.
    const std::string* fileBytes(const std::string& path);

    std::map<std::string, FontFace> faces_;
    std::map<std::string, std::string> files_;  // every size of a file opens from its one copy
    std::map<std::tuple<std::string, int, bool, int>, TTF_Font*> open_;
    std::unordered_map<TTF_Font*, std::unordered_map<std::string, int>> widths_;
    std::unordered_map<TTF_Font*, std::map<std::pair<int, std::string>, std::vector<std::string>>> layouts_;
    bool warned_ = false;
};

// Measuring and setting text in an open font; without a font nothing measures or is set.
int textWidth(TTF_Font* font, const std::string& text);
int lineSkip(TTF_Font* font);
// `lines` in white on a transparent w x h picture, the first line's top `top` pixels down and one line
// every lineSkip(font) pixels, each placed across by `align`; nullptr after a log line when the picture
// cannot be made.
Texture* setLines(TTF_Font* font, const std::vector<std::string>& lines, int w, int h, int top,
                  TextHAlignment align);

}  // namespace eng
