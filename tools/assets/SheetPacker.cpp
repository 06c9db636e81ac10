#include "assets/SheetPacker.h"

#include <cairo.h>
#include <fnmatch.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>
#include <sstream>

#include "assets/SvgRender.h"
#include "common/Files.h"
#include "common/Text.h"

namespace assets {

namespace fs = std::filesystem;

std::vector<std::string> expandSheetList(const std::string& listText,
                                         const std::vector<std::string>& available,
                                         std::vector<std::string>& problems) {
    std::vector<std::string> names;
    std::set<std::string> taken;
    std::vector<std::string> sorted = available;
    std::sort(sorted.begin(), sorted.end());
    std::istringstream in(listText);
    std::string line;
    while (std::getline(in, line)) {
        line = tools::trim(line);
        if (line.empty() || line[0] == '#') continue;
        if (line.find_first_of("*?[") != std::string::npos) {
            bool any = false;
            for (const auto& name : sorted) {
                if (fnmatch(line.c_str(), name.c_str(), 0) != 0) continue;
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
    const int width = std::max(widest, static_cast<int>(std::ceil(std::sqrt(area * 1.15))));

    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return sizes[a].h > sizes[b].h; });
    int x = 0, y = 0, rowHeight = 0, usedWidth = 0;
    for (size_t i : order) {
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
        o << "        <key>" << tools::xmlEscape(f.name) << "</key>\n        <dict>\n"
          << "            <key>frame</key>\n            <string>{{" << f.x << "," << f.y << "},{" << f.w
          << "," << f.h << "}}</string>\n"
          << "            <key>offset</key>\n            <string>{0,0}</string>\n"
          << "            <key>rotated</key>\n            <false/>\n"
          << "            <key>sourceSize</key>\n            <string>{" << f.w << "," << f.h << "}</string>\n"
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

bool buildSheet(const std::vector<std::string>& framePaths, const std::string& outPng,
                const std::string& outPlist, std::string& error) {
    std::vector<cairo_surface_t*> images;
    std::vector<SheetFrame> sizes;
    auto release = [&] {
        for (auto* s : images) cairo_surface_destroy(s);
    };
    for (const auto& path : framePaths) {
        cairo_surface_t* img = cairo_image_surface_create_from_png(path.c_str());
        if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(img);
            release();
            error = "cannot read frame " + path;
            return false;
        }
        images.push_back(img);
        SheetFrame f;
        f.name = fs::path(path).filename().string();
        f.w = cairo_image_surface_get_width(img);
        f.h = cairo_image_surface_get_height(img);
        sizes.push_back(f);
    }
    SheetLayout layout = packFrames(sizes);
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, layout.width),
                                                        std::max(1, layout.height));
    cairo_t* cr = cairo_create(sheet);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    for (size_t i = 0; i < images.size(); ++i) {
        const SheetFrame& f = layout.frames[i];
        cairo_set_source_surface(cr, images[i], f.x, f.y);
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
