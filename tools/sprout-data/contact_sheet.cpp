// contact-sheet DIR OUT.png [--match GLOB] [--tile N] [--columns N] [--page-height N]: every picture of
// a pack on a labelled tile, for reviewing the art at a glance. Pages are at most --page-height pixels
// tall (and wide): OUT.png, then OUT-2.png, OUT-3.png, ...
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fnmatch.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Command.h"

namespace {

namespace fs = std::filesystem;

// Asks fontconfig for the closest installed font, which may be of another family. The two
// substitution calls must come before the match, as they fill in what the name leaves open. The
// result is empty when nothing is found.
std::string fontFile(const char* family) {
    std::string path;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* file = nullptr;
    // The string belongs to the match, so it is copied into path before the pattern is destroyed.
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
        path = reinterpret_cast<char*>(file);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return path;
}

// Largest page side: SDL's blits address rows with 16 bits past 65,536 pixels, and viewers choke long
// before that.
constexpr int kMaxPageSide = 16384;

// OUT.png for the first page, OUT-2.png, OUT-3.png, ... for the next.
std::string pagePath(const std::string& out, int page) {
    if (page == 1) return out;
    const size_t slash = out.rfind('/');
    size_t dot = out.rfind('.');
    // A dot before the last slash belongs to a folder, so the number goes to the end: "a.b/sheet"
    // gives "a.b/sheet-2", while "out/art.png" gives "out/art-2.png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) dot = out.size();
    return out.substr(0, dot) + "-" + std::to_string(page) + out.substr(dot);
}

bool isPicture(const std::string& name) {
    auto ends = [&](const char* ext) {
        const size_t n = std::char_traits<char>::length(ext);
        // The comparison is case-sensitive, and a name that is nothing but the extension does not
        // count.
        return name.size() > n && name.compare(name.size() - n, n, ext) == 0;
    };
    return ends(".png") || ends(".jpg");
}

// A light checkerboard shows where a picture is transparent.
void checker(SDL_Surface* sheet, const SDL_Rect& area) {
    const int cell = 10;
    for (int y = area.y; y < area.y + area.h; y += cell)
        for (int x = area.x; x < area.x + area.w; x += cell) {
            // Cells at the right and bottom edge are cut to the area: a tile of 165 ends in a cell
            // 5 pixels wide.
            SDL_Rect r{x, y, std::min(cell, area.x + area.w - x), std::min(cell, area.y + area.h - y)};
            // Counting from the corner of the area gives every tile the same pattern wherever it
            // stands on the sheet.
            const bool dark = ((x - area.x) / cell + (y - area.y) / cell) % 2;
            SDL_FillRect(
                sheet, &r,
                dark ? SDL_MapRGB(sheet->format, 222, 216, 210) : SDL_MapRGB(sheet->format, 240, 236, 232));
        }
}

// One picture on its tile at (x, y) with its caption below; false when it cannot be read (the tile then
// says so).
bool drawTile(SDL_Surface* sheet, const fs::path& dir, const std::string& name, TTF_Font* font, int x, int y,
              int tile) {
    SDL_Rect area{x, y, tile, tile};
    checker(sheet, area);
    SDL_Surface* pic = IMG_Load((dir / name).c_str());
    std::string caption = name;
    if (pic) {
        // The 1.0 keeps small pictures at their own size. A 400x200 picture on a tile of 160 gets
        // 0.4, becomes 160x80 and sits 40 pixels below the tile's top.
        const double s = std::min({1.0, double(tile) / pic->w, double(tile) / pic->h});
        // A very thin picture would round down to nothing: 2000x4 on 160 gives a height of 0.32,
        // which is raised to 1.
        SDL_Rect dst{0, 0, std::max(1, int(pic->w * s)), std::max(1, int(pic->h * s))};
        dst.x = x + (tile - dst.w) / 2;
        dst.y = y + (tile - dst.h) / 2;
        SDL_SetSurfaceBlendMode(pic, SDL_BLENDMODE_BLEND);
        SDL_BlitScaled(pic, nullptr, sheet, &dst);
        // The caption gives the size of the file, not the drawn size, and has to read it before
        // the surface is freed.
        caption += " " + std::to_string(pic->w) + "x" + std::to_string(pic->h);
        SDL_FreeSurface(pic);
    } else {
        caption += " (unreadable)";
        std::fprintf(stderr, "sprout-data contact-sheet: cannot read %s\n", name.c_str());
    }
    if (font) {
        SDL_Surface* text = TTF_RenderUTF8_Blended(font, caption.c_str(), SDL_Color{115, 67, 56, 255});
        if (text) {
            // A long caption is cut at the tile's width so that it does not run into the
            // neighbour's.
            SDL_Rect src{0, 0, std::min(text->w, tile), text->h};
            SDL_Rect dst{x, y + tile + 2, src.w, src.h};
            SDL_BlitSurface(text, &src, sheet, &dst);
            SDL_FreeSurface(text);
        }
    }
    // The surface is already freed here; only the pointer is compared, to tell whether loading
    // worked.
    return pic != nullptr;
}

// Returns 2 for wrong arguments, 1 when the sheet cannot be made or a picture was unreadable, and
// 0 otherwise. An option without its value falls through to the positional arguments and so upsets
// their count of two.
int contactSheet(const sproutdata::Invocation& inv) {
    std::vector<std::string> positional;
    std::string match = "*";
    int tile = 160, columns = 8, pageHeight = kMaxPageSide;
    for (size_t i = 0; i < inv.args.size(); ++i) {
        const std::string& a = inv.args[i];
        if (a == "--match" && i + 1 < inv.args.size())
            match = inv.args[++i];
        else if (a == "--tile" && i + 1 < inv.args.size())
            tile = std::atoi(inv.args[++i].c_str());
        else if (a == "--columns" && i + 1 < inv.args.size())
            columns = std::atoi(inv.args[++i].c_str());
        else if (a == "--page-height" && i + 1 < inv.args.size())
            pageHeight = std::atoi(inv.args[++i].c_str());
        else
            positional.push_back(a);
    }
    const int labelH = 18, pad = 6;
    const int cellW = tile + pad, cellH = tile + labelH + pad;
    // The lower limit on the page height guarantees one row a page, so the division by rowsPerPage
    // below is never by zero. Text that is no number reads as 0 and is refused for the tile, the
    // columns and the page height alike.
    if (positional.size() != 2 || tile < 32 || tile > 1024 || columns < 1 || columns > 64 ||
        pageHeight < cellH + pad || pageHeight > kMaxPageSide) {
        std::fprintf(stderr,
                     "usage: sprout-data contact-sheet DIR OUT.png [--match GLOB] [--tile N] [--columns N] "
                     "[--page-height N]\n"
                     "  (tile 32..1024, columns 1..64, page height from one row to %d)\n",
                     kMaxPageSide);
        return 2;
    }
    const fs::path dir = positional[0];
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        const std::string name = e.path().filename().string();
        if (e.is_regular_file() && isPicture(name) && fnmatch(match.c_str(), name.c_str(), 0) == 0)
            names.push_back(name);
    }
    // A folder that cannot be opened makes the loop above run zero times, so the error is looked
    // at before the empty list.
    if (ec) {
        std::fprintf(stderr, "sprout-data contact-sheet: cannot read %s\n", dir.c_str());
        return 1;
    }
    if (names.empty()) {
        std::fprintf(stderr, "sprout-data contact-sheet: no picture in %s matches %s\n", dir.c_str(),
                     match.c_str());
        return 1;
    }
    std::sort(names.begin(), names.end());
    // Only PNG support is required, since the pages are saved as PNG. Without JPG support those
    // pictures turn into unreadable tiles.
    if (TTF_Init() != 0 || (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) & IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "sprout-data contact-sheet: cannot start SDL_image / SDL_ttf\n");
        return 1;
    }
    // A null font is allowed: drawTile then leaves the captions out.
    TTF_Font* font = TTF_OpenFont(fontFile("WenQuanYi Micro Hei").c_str(), 12);
    // With the default tile of 160 a cell is 166 wide and 98 columns fit. The largest tile, 1024,
    // still leaves 15, so this is never zero.
    const int widest = (kMaxPageSide - pad) / cellW;
    if (columns > widest)
        std::fprintf(stderr, "sprout-data contact-sheet: %d columns of %d px fit a page; drawing %d\n",
                     widest, tile, widest);
    // Fewer pictures than columns narrow the page instead of leaving empty columns.
    const int cols = std::min({columns, widest, static_cast<int>(names.size())});
    // Rounds up: 20 pictures in 8 columns need 3 rows.
    const int rows = static_cast<int>((names.size() + cols - 1) / cols);
    const int rowsPerPage = (pageHeight - pad) / cellH;
    const int pages = (rows + rowsPerPage - 1) / rowsPerPage;
    const size_t perPage = static_cast<size_t>(rowsPerPage) * cols;
    int unreadable = 0;
    std::vector<std::string> written;
    bool writeFailed = false;
    for (int page = 1; page <= pages && !writeFailed; ++page) {
        const size_t first = (page - 1) * perPage;
        const size_t last = std::min(names.size(), first + perPage);
        // The last page is only as tall as the rows it holds.
        const int pageRows = static_cast<int>((last - first + cols - 1) / cols);
        SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, cols * cellW + pad, pageRows * cellH + pad, 32,
                                                            SDL_PIXELFORMAT_ARGB8888);
        if (!sheet) {
            std::fprintf(stderr, "sprout-data contact-sheet: cannot make a page of %d x %d px\n",
                         cols * cellW + pad, pageRows * cellH + pad);
            writeFailed = true;
            break;
        }
        SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 250, 246, 240));
        for (size_t i = first; i < last; ++i) {
            // Positions count from the first picture of the page, so each page starts again at the
            // top left.
            const int x = pad + static_cast<int>((i - first) % cols) * cellW;
            const int y = pad + static_cast<int>((i - first) / cols) * cellH;
            if (!drawTile(sheet, dir, names[i], font, x, y, tile)) ++unreadable;
        }
        const std::string path = pagePath(positional[1], page);
        if (IMG_SavePNG(sheet, path.c_str()) != 0) {
            std::fprintf(stderr, "sprout-data contact-sheet: cannot write %s\n", path.c_str());
            writeFailed = true;
        } else {
            written.push_back(path);
        }
        SDL_FreeSurface(sheet);
    }
    if (font) TTF_CloseFont(font);
    // Pages saved before the failure stay on disk.
    if (writeFailed) return 1;
    std::string list;
    for (const std::string& path : written) list += (list.empty() ? "" : ", ") + path;
    if (written.size() == 1)
        std::printf("%zu pictures on %s\n", names.size(), list.c_str());
    else
        std::printf("%zu pictures on %zu pages: %s\n", names.size(), written.size(), list.c_str());
    return unreadable == 0 ? 0 : 1;
}

// Constructing this object at start-up enters the command in the registry. The registry is a
// static inside commands(), so it exists whichever source file is initialised first.
sproutdata::RegisterCommand registerContactSheet(
    "contact-sheet",
    "contact-sheet DIR OUT.png [--match GLOB] [--tile N] [--columns N] [--page-height N]  pictures on "
    "labelled tiles, pages of at most 16384 px (OUT.png, OUT-2.png, ...)",
    contactSheet);

}  // namespace
