// near-copies DIR [--match GLOB]... [--limit D]: pairs of pictures that look alike (the pictures any
// of the globs match). Each picture is
// shrunk to a small thumbnail of average colours; two pictures whose thumbnails differ by less than D
// (mean absolute difference per channel, 0..255) are listed as near copies. Exit 1 when any pair is.
#include <SDL.h>
#include <SDL_image.h>
#include <fnmatch.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Command.h"

namespace {

namespace fs = std::filesystem;

// 12 * 21 cells of 3 channels make 756 numbers per thumbnail.
constexpr int kThumbW = 12, kThumbH = 21;

// Average colour of each cell of a kThumbW x kThumbH grid; transparent pixels count as white.
std::vector<double> thumbnail(SDL_Surface* pic) {
    std::vector<double> out(kThumbW * kThumbH * 3, 0.0);
    std::vector<int> counts(kThumbW * kThumbH, 0);
    // RGBA32 fixes the byte order in memory, so p[0] to p[2] are red, green and blue and p[3] is
    // alpha, whatever format the file had.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(pic, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return out;
    SDL_LockSurface(rgba);
    const auto* px = static_cast<const Uint8*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x) {
            // Rows are stepped by pitch because a surface may pad its rows beyond w * 4 bytes.
            const Uint8* p = px + y * rgba->pitch + x * 4;
            // Integer division spreads the rows and columns over the grid. In a picture 100 high,
            // row 50 falls in grid row 50 * 21 / 100 = 10 and row 99 in 20, the last one.
            const int cell = (y * kThumbH / rgba->h) * kThumbW + x * kThumbW / rgba->w;
            const double a = p[3] / 255.0;
            // Blends over white: a channel of 100 at alpha 51 (a = 0.2) adds 20 + 204 = 224.
            for (int c = 0; c < 3; ++c) out[cell * 3 + c] += p[c] * a + 255 * (1 - a);
            ++counts[cell];
        }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    // A picture smaller than the grid leaves some cells without pixels. Dividing by at least 1
    // keeps those at 0 instead of producing NaN.
    for (int i = 0; i < kThumbW * kThumbH; ++i)
        for (int c = 0; c < 3; ++c) out[i * 3 + c] /= std::max(1, counts[i]);
    return out;
}

// Expects vectors of equal length, which thumbnail() ensures by sizing each one from the same
// constants.
double distance(const std::vector<double>& a, const std::vector<double>& b) {
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i) sum += std::abs(a[i] - b[i]);
    return sum / a.size();
}

int nearCopies(const sproutdata::Invocation& inv) {
    std::vector<std::string> positional;
    std::vector<std::string> globs;
    double limit = 12;
    for (size_t i = 0; i < inv.args.size(); ++i) {
        const std::string& a = inv.args[i];
        if (a == "--match" && i + 1 < inv.args.size())
            globs.push_back(inv.args[++i]);
        else if (a == "--limit" && i + 1 < inv.args.size())
            limit = std::atof(inv.args[++i].c_str());
        else
            positional.push_back(a);
    }
    // Written as !(limit > 0) so that NaN is refused too. Text that atof cannot read gives 0 and
    // is refused as well.
    if (positional.size() != 1 || !(limit > 0)) {
        std::fprintf(stderr, "usage: sprout-data near-copies DIR [--match GLOB]... [--limit D]\n");
        return 2;
    }
    if (globs.empty()) globs.push_back("*");
    const fs::path dir = positional[0];
    std::vector<std::string> names;
    auto matches = [&](const std::string& name) {
        for (const auto& g : globs)
            if (fnmatch(g.c_str(), name.c_str(), 0) == 0) return true;
        return false;
    };
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        const std::string name = e.path().filename().string();
        if (e.is_regular_file() && matches(name)) names.push_back(name);
    }
    // Errors return 2, because 1 is the result for pairs found.
    if (ec || names.empty()) {
        std::fprintf(stderr, "sprout-data near-copies: no picture in %s matches\n", dir.c_str());
        return 2;
    }
    // Directory order is unspecified, so sorting makes the output repeatable. It must come before
    // loading, since thumbs[i] belongs to names[i].
    std::sort(names.begin(), names.end());
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    std::vector<std::vector<double>> thumbs;
    for (const auto& n : names) {
        SDL_Surface* pic = IMG_Load((dir / n).c_str());
        if (!pic) {
            std::fprintf(stderr, "sprout-data near-copies: cannot read %s\n", n.c_str());
            return 2;
        }
        thumbs.push_back(thumbnail(pic));
        SDL_FreeSurface(pic);
    }
    struct Pair {
        double d;
        size_t a, b;
    };
    std::vector<Pair> pairs;
    // Larger than any possible distance, which is at most 255. With a single picture it stays
    // unused and the summary prints 0.0.
    double closest = 1e9;
    // Starting j at i + 1 compares each pair once and no picture with itself: 4 pictures give 6
    // comparisons.
    for (size_t i = 0; i < names.size(); ++i)
        for (size_t j = i + 1; j < names.size(); ++j) {
            const double d = distance(thumbs[i], thumbs[j]);
            closest = std::min(closest, d);
            if (d < limit) pairs.push_back({d, i, j});
        }
    std::sort(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) { return x.d < y.d; });
    for (const Pair& p : pairs) std::printf("%.1f %s %s\n", p.d, names[p.a].c_str(), names[p.b].c_str());
    std::printf("%zu pictures, %zu near-copy pairs under %.1f (closest pair %.1f)\n", names.size(),
                pairs.size(), limit, names.size() > 1 ? closest : 0.0);
    return pairs.empty() ? 0 : 1;
}

sproutdata::RegisterCommand registerNearCopies(
    "near-copies", "near-copies DIR [--match GLOB]... [--limit D]  pairs of pictures that look alike",
    nearCopies);

}  // namespace
