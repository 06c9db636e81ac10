#pragma once
// Frame sheets: a list of rendered pictures packed into one texture plus an XML frame plist.
#include <string>
#include <vector>

namespace assets {

struct SheetFrame {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;  // pixels in the texture, top-left origin
};

struct SheetLayout {
    int width = 0, height = 0;
    std::vector<SheetFrame> frames;  // in the order given to packFrames
};

// The frame names of a sheet list: one name a line, "#" comments and blank lines skipped, a line with
// "*" or "?" matched against `available` (in name order). Each name is taken once. Names that match
// nothing are reported in `problems`.
std::vector<std::string> expandSheetList(const std::string& listText,
                                         const std::vector<std::string>& available,
                                         std::vector<std::string>& problems);

// Shelf packing: the tallest frames first, rows no wider than the sheet width, `padding` px between
// frames. The sheet is roughly square and never narrower than its widest frame.
SheetLayout packFrames(const std::vector<SheetFrame>& sizes, int padding = 2);

// The frame plist of a layout (format 2, textureFileName = `textureName`).
std::string sheetPlistText(const SheetLayout& layout, const std::string& textureName);

// Packs the PNG files `framePaths` (the frame name is each file's name) into `outPng` and `outPlist`.
bool buildSheet(const std::vector<std::string>& framePaths, const std::string& outPng,
                const std::string& outPlist, std::string& error);

}  // namespace assets
