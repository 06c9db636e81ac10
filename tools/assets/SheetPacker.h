#pragma once
// Frame sheets: a list of rendered pictures packed into one texture plus an XML frame plist.
#include <string>
#include <vector>

namespace assets {

struct SheetFrame {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;  // pixels in the texture, top-left origin
    // A frame cut from a larger picture: the pixels cut off its left and top, and the picture's size
    // (0 x 0: the frame is the whole picture).
    int left = 0, top = 0, sourceW = 0, sourceH = 0;
};

// The part of a picture a sheet keeps: `left`/`top` pixels cut from the left and top, w x h kept.
struct TrimBox {
    int left = 0, top = 0, w = 0, h = 0;
};

// The box of a w x h picture of premultiplied 32-bit pixels (alpha in the top byte, `stride` bytes a
// row) around every pixel that is not fully transparent, with one transparent pixel kept around it so
// filtering at its edge reads what it read before. The box grows by a pixel where the margins cut on
// the two sides of an axis would differ by an odd number, so the frame's offset stays whole pixels. A
// fully transparent picture is kept whole.
TrimBox opaqueBox(const unsigned char* pixels, int w, int h, int stride);

struct SheetLayout {
    int width = 0, height = 0;
    std::vector<SheetFrame> frames;  // in the order given to packFrames
};

// A line "!whole" in a sheet list keeps the sheet's frames whole (not cut to their visible pixels): for
// frames drawn turned or mirrored, which the software renderer rasterises from whole-pixel corners, so a
// cut frame's edges could land a pixel away from the whole picture's.
constexpr const char* kKeepFramesWhole = "!whole";
bool keepsFramesWhole(const std::string& listText);

// The frame names of a sheet list: one name a line, "#" comments, "!" options and blank lines skipped, a line
// with "*" or "?" matched against `available` (in name order). A pattern that is no language variant
// ("x_*_ft.png" is one) leaves the variants out: they go to the variant sheet, which the game loads
// beside this one in the second language only. Each name is taken once. Names that match nothing are
// reported in `problems`.
// "x_ft.png", the second language's copy of "x.png".
bool isLanguageVariant(const std::string& name);

std::vector<std::string> expandSheetList(const std::string& listText,
                                         const std::vector<std::string>& available,
                                         std::vector<std::string>& problems);

// Shelf packing: the tallest frames first, rows no wider than the sheet width, `padding` px between
// frames. The sheet is roughly square and never narrower than its widest frame.
SheetLayout packFrames(const std::vector<SheetFrame>& sizes, int padding = 2);

// The frame plist of a layout (format 2, textureFileName = `textureName`). A cut frame gets the offset
// of its centre from the picture's centre (y up) and the picture's size, so it draws where the whole
// picture drew.
std::string sheetPlistText(const SheetLayout& layout, const std::string& textureName);

// Packs the PNG files `framePaths` (the frame name is each file's name) into `outPng` and `outPlist`,
// each cut to its opaqueBox unless `trim` is false.
bool buildSheet(const std::vector<std::string>& framePaths, const std::string& outPng,
                const std::string& outPlist, std::string& error, bool trim = true);

}  // namespace assets
