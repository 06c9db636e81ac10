/*
 * Packs PNG pictures into one texture and writes a plist that says where each frame lies.
 * expandSheetList() turns the list text into frame names, and buildSheet() then loads the files,
 * cuts their transparent margins with opaqueBox(), places them with packFrames() and draws them.
 * sheetPlistText() records position, offset and original size, so that a trimmed frame can be
 * shown where the whole picture would be. Frame order is kept through all steps, because images
 * and layout entries are matched by index.
 */
#include "assets/SheetPacker.h"

#include <cairo.h>
#include <fnmatch.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <set>
#include <sstream>

#include "assets/SvgRender.h"
#include "common/Files.h"
#include "common/Text.h"

namespace assets {

namespace fs = std::filesystem;

// The marker has to fill a line of its own, apart from surrounding blanks, and may stand anywhere
// in the list.
bool keepsFramesWhole(const std::string& listText) {
    std::istringstream in(listText);
    std::string line;
    while (std::getline(in, line))
        if (tools::trim(line) == kKeepFramesWhole) return true;
    return false;
}

// "x_ft.png": the second language's copy of "x.png".
bool isLanguageVariant(const std::string& name) {
    // Cuts at the first dot. It is used on patterns too: "btn_*_ft.png" counts as a variant,
    // "btn_*.png" does not.
    const std::string stem = name.substr(0, name.find('.'));
    return stem.size() >= 3 && stem.compare(stem.size() - 3, 3, "_ft") == 0;
}

// Names come out in the order of the list's lines, and in name order within one pattern. A picture
// that several lines match is taken once, at its first place. Lines that match nothing go to
// problems and do not stop the rest.
std::vector<std::string> expandSheetList(const std::string& listText,
                                         const std::vector<std::string>& available,
                                         std::vector<std::string>& problems) {
    std::vector<std::string> names;
    std::set<std::string> taken;
    // Needed by the binary search below, and it makes a pattern's result independent of the order
    // in which the directory was read.
    std::vector<std::string> sorted = available;
    std::sort(sorted.begin(), sorted.end());
    std::istringstream in(listText);
    std::string line;
    while (std::getline(in, line)) {
        line = tools::trim(line);
        if (line.empty() || line[0] == '#' || line[0] == '!') continue;
        if (line.find_first_of("*?[") != std::string::npos) {
            bool any = false;
            const bool variants = isLanguageVariant(line);
            for (const auto& name : sorted) {
                if (fnmatch(line.c_str(), name.c_str(), 0) != 0) continue;
                // A plain pattern leaves the variants out, so "btn_*.png" takes "btn_ok.png" but
                // not "btn_ok_ft.png". A variant must be named exactly or matched by a pattern
                // that is itself a variant name.
                if (!variants && isLanguageVariant(name)) continue;
                // Set before the duplicate check: a pattern whose pictures were all taken by
                // earlier lines is not a problem.
                any = true;
                if (taken.insert(name).second) names.push_back(name);
            }
            if (!any) problems.push_back("no picture matches " + line);
        } else if (!std::binary_search(sorted.begin(), sorted.end(), line)) {
            problems.push_back("no picture " + line);
        } else if (taken.insert(line).second) {
            names.push_back(line);
        }
    }
    return names;
}

// Finds the part of a 32-bit ARGB image worth keeping. The pixels must have alpha in the top byte
// of each native 32-bit word, and stride is in bytes.
TrimBox opaqueBox(const unsigned char* pixels, int w, int h, int stride) {
    int x0 = w, y0 = h, x1 = -1, y1 = -1;  // inclusive bounds of the visible pixels
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(pixels + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            if ((row[x] >> 24) == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    // x1 was never moved, so nothing is visible. The frame stays whole, because an empty box would
    // leave nothing to place.
    if (x1 < 0) return TrimBox{0, 0, w, h};
    // One transparent pixel around, then an even difference between the two cut margins of each axis.
    auto axis = [](int first, int last, int size, int& cut, int& kept) {
        // The even difference lets sheetPlistText() halve it without rounding. With size 10 and
        // visible pixels 4 to 6, the widened range is 3 to 7 and the margins are 3 and 2; the
        // larger drops to 2, so 6 pixels are kept. An odd difference means the larger margin is at
        // least 1, so it cannot go below 0.
        first = std::max(0, first - 1);
        last = std::min(size - 1, last + 1);
        int before = first, after = size - 1 - last;
        if ((before - after) % 2 != 0) (before > after ? before : after) -= 1;
        cut = before;
        kept = size - before - after;
    };
    TrimBox box;
    axis(x0, x1, w, box.left, box.w);
    axis(y0, y1, h, box.top, box.h);
    return box;
}

// Places frames in rows from the top, tallest first. Four 10x10 frames with padding 2 have a
// padded area of 576, which gives a width limit of 26: two fit in a row, the third would reach 34
// and starts a new row at y = 12, and the sheet ends up 22x22.
SheetLayout packFrames(const std::vector<SheetFrame>& sizes, int padding) {
    SheetLayout layout;
    layout.frames = sizes;
    if (sizes.empty()) return layout;
    double area = 0;
    int widest = 0;
    for (const auto& f : sizes) {
        area += double(f.w + padding) * (f.h + padding);
        widest = std::max(widest, f.w);
    }
    // Aims at a square with 15% spare area for gaps. It is at least as wide as the widest frame,
    // so any frame fits in a row of its own.
    const int width = std::max(widest, static_cast<int>(std::ceil(std::sqrt(area * 1.15))));

    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorting by height keeps frames in a row similar, which wastes less space. The sort is
    // stable, so frames of equal height stay in list order and the same input gives the same
    // layout.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return sizes[a].h > sizes[b].h; });
    int x = 0, y = 0, rowHeight = 0, usedWidth = 0;
    for (size_t i : order) {
        // Only the order of placing is sorted; results go back to the frame's own index, on which
        // buildSheet() relies.
        SheetFrame& f = layout.frames[i];
        if (x > 0 && x + f.w > width) {
            y += rowHeight + padding;
            x = 0;
            rowHeight = 0;
        }
        f.x = x;
        f.y = y;
        x += f.w + padding;
        rowHeight = std::max(rowHeight, f.h);
        usedWidth = std::max(usedWidth, f.x + f.w);
    }
    // The width really used, without the padding after the last frame of a row.
    layout.width = usedWidth;
    layout.height = y + rowHeight;
    return layout;
}

std::string sheetPlistText(const SheetLayout& layout, const std::string& textureName) {
    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n<dict>\n    <key>frames</key>\n    <dict>\n";
    for (const auto& f : layout.frames) {
        // A frame without a source size counts as untrimmed.
        const int sourceW = f.sourceW > 0 ? f.sourceW : f.w, sourceH = f.sourceH > 0 ? f.sourceH : f.h;
        // The offset runs from the centre of the source picture to the centre of the kept part,
        // with y pointing up. A source 10 wide with left 2 and w 4 has right 4, so x is (2 - 4) /
        // 2 = -1. With top 1 and bottom 3, y is +1: the kept part lies above the centre.
        const int right = sourceW - f.left - f.w, bottom = sourceH - f.top - f.h;
        o << "        <key>" << tools::xmlEscape(f.name) << "</key>\n        <dict>\n"
          << "            <key>frame</key>\n            <string>{{" << f.x << "," << f.y << "},{" << f.w
          << "," << f.h << "}}</string>\n"
          << "            <key>offset</key>\n            <string>{" << (f.left - right) / 2 << ","
          << (bottom - f.top) / 2 << "}</string>\n"
          << "            <key>rotated</key>\n            <false/>\n"
          << "            <key>sourceSize</key>\n            <string>{" << sourceW << "," << sourceH
          << "}</string>\n"
          << "        </dict>\n";
    }
    o << "    </dict>\n    <key>metadata</key>\n    <dict>\n"
      << "        <key>format</key>\n        <integer>2</integer>\n"
      << "        <key>size</key>\n        <string>{" << layout.width << "," << layout.height
      << "}</string>\n"
      << "        <key>textureFileName</key>\n        <string>" << tools::xmlEscape(textureName)
      << "</string>\n"
      << "    </dict>\n</dict>\n</plist>\n";
    return o.str();
}

// Loaded surfaces belong to images until release() destroys them. The plist is written after the
// texture succeeds, so a failed texture leaves no new plist behind.
bool buildSheet(const std::vector<std::string>& framePaths, const std::string& outPng,
                const std::string& outPlist, std::string& error, bool trim) {
    std::vector<cairo_surface_t*> images;
    std::vector<SheetFrame> sizes;
    auto release = [&] {
        for (auto* s : images) cairo_surface_destroy(s);
    };
    for (const auto& path : framePaths) {
        cairo_surface_t* img = cairo_image_surface_create_from_png(path.c_str());
        if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) {
            // This surface is not in images yet, so release() would miss it.
            cairo_surface_destroy(img);
            release();
            error = "cannot read frame " + path;
            return false;
        }
        images.push_back(img);
        SheetFrame f;
        f.name = fs::path(path).filename().string();
        f.sourceW = cairo_image_surface_get_width(img);
        f.sourceH = cairo_image_surface_get_height(img);
        TrimBox box{0, 0, f.sourceW, f.sourceH};
        // Other formats keep the full box: cairo leaves the top byte of an RGB24 pixel undefined,
        // so it cannot be read as alpha.
        if (trim && cairo_image_surface_get_format(img) == CAIRO_FORMAT_ARGB32) {
            // cairo requires a flush before pixels are read directly from memory.
            cairo_surface_flush(img);
            box = opaqueBox(cairo_image_surface_get_data(img), f.sourceW, f.sourceH,
                            cairo_image_surface_get_stride(img));
        }
        f.left = box.left;
        f.top = box.top;
        f.w = box.w;
        f.h = box.h;
        sizes.push_back(f);
    }
    SheetLayout layout = packFrames(sizes);
    // cairo_create() gets a surface of at least 1x1 even when there are no frames.
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, layout.width),
                                                        std::max(1, layout.height));
    cairo_t* cr = cairo_create(sheet);
    // Copies colour and alpha as they are, where the default operator would blend them with the
    // sheet.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    for (size_t i = 0; i < images.size(); ++i) {
        const SheetFrame& f = layout.frames[i];
        // Shifts the picture so that its kept part lands on the frame's place: with left 2 and x
        // 12 the origin is at 10, and column 2 falls on 12. The rectangle keeps the cut margins
        // from covering neighbours.
        cairo_set_source_surface(cr, images[i], f.x - f.left, f.y - f.top);
        cairo_rectangle(cr, f.x, f.y, f.w, f.h);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    release();
    const std::string textureName = fs::path(outPng).filename().string();
    bool ok = writePng(sheet, outPng, error);
    cairo_surface_destroy(sheet);
    if (ok && !tools::writeFileAtomically(outPlist, sheetPlistText(layout, textureName))) {
        error = "cannot write " + outPlist;
        ok = false;
    }
    return ok;
}

}  // namespace assets
