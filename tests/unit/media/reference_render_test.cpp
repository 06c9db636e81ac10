// The software renderer against a plain compositor: every case is drawn through the real renderer and
// again here, sampling the picture for each pixel centre and blending by hand, and every pixel is compared.
// Pictures are smooth gradients, so sampling a neighbouring texel, or rounding in the blend, stays within
// the tolerance while a missing, mirrored, turned or wrongly blended part does not. Pixels within a pixel
// and a half of a quad's outline are left out (edge rules differ). On a failure the expected, actual and
// difference images are written beside the test binary, under render-diffs/.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "render/SdlRenderer.h"
#include "render/Texture.h"

namespace {

using eng::Color4B;
using eng::SdlRenderer;
using eng::Vec2;

constexpr int kTolerance = 6;  // levels a channel
constexpr float kEdge = 1.5f;  // pixels left out along a quad's outline

// Kept as floats so that blending adds no rounding of its own; colours are not multiplied by
// alpha.
struct Pixel {
    float r = 0, g = 0, b = 0, a = 0;  // 0..255
};

// A picture of w x h: red grows to the right, green downwards, blue along the diagonal; alpha is either
// whole or falls from opaque at the left to a quarter at the right.
SDL_Surface* gradient(int w, int h, bool translucent) {
    // The caller owns the new surface.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            // A picture one pixel wide or high would divide by zero here, so it gets 0 instead.
            float fx = w > 1 ? float(x) / (w - 1) : 0, fy = h > 1 ? float(y) / (h - 1) : 0;
            p[0] = static_cast<uint8_t>(std::lround(20 + 215 * fx));
            p[1] = static_cast<uint8_t>(std::lround(20 + 215 * fy));
            // Falls from 235 at the top left to 235 - 214 = 21 at the bottom right. Red and green
            // run from 20 to 235, so a mirrored or turned picture changes the colours clearly.
            p[2] = static_cast<uint8_t>(std::lround(235 - 107 * (fx + fy)));
            p[3] = translucent ? static_cast<uint8_t>(std::lround(255 - 191 * fx)) : 255;
        }
    return s;
}

// Nearest texel, without filtering. A coordinate of exactly 1 gives x = w, one past the end, so
// the index is clamped: for a width of 640, u = 0.5 reads column 320 and u = 1 reads column 639.
Pixel texel(const SDL_Surface* s, float u, float v) {
    int x = std::clamp(static_cast<int>(std::floor(u * s->w)), 0, s->w - 1);
    int y = std::clamp(static_cast<int>(std::floor(v * s->h)), 0, s->h - 1);
    const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return Pixel{float(p[0]), float(p[1]), float(p[2]), float(p[3])};
}

// A picture drawn onto a quad: corners in output pixels (origin top-left) and the picture coordinates at
// them, in the order bottom-left, bottom-right, top-right, top-left of the drawn quad.
struct Quad {
    Vec2 corners[4];
    Vec2 uvs[4];
};

// The quad of a w x h picture placed with its centre at (cx, cy), scaled, turned clockwise by `degrees`,
// and mirrored left-right and/or top-bottom.
Quad place(int w, int h, float cx, float cy, float scaleX, float scaleY, float degrees, bool mirrorX = false,
           bool mirrorY = false) {
    const float rad = degrees * 3.14159265f / 180;
    const float c = std::cos(rad), s = std::sin(rad);
    Quad q;
    // Rows grow downwards here, so the bottom corners have y = +0.5 and v = 1.
    const Vec2 local[4] = {Vec2(-0.5f, 0.5f), Vec2(0.5f, 0.5f), Vec2(0.5f, -0.5f), Vec2(-0.5f, -0.5f)};
    const Vec2 uv[4] = {Vec2(0, 1), Vec2(1, 1), Vec2(1, 0), Vec2(0, 0)};
    for (int i = 0; i < 4; ++i) {
        // Mirroring moves the corner but leaves its picture coordinate attached, which flips the
        // picture. It happens before the turn, so it follows the picture's own axes and not the
        // screen's.
        float x = local[i].x * w * scaleX * (mirrorX ? -1 : 1);
        float y = local[i].y * h * scaleY * (mirrorY ? -1 : 1);  // pixel rows grow downwards
        // With y downwards this turns clockwise for positive degrees: at 90 the offset (x, y)
        // becomes (-y, x), so the top-left corner lands at the top right.
        q.corners[i] = Vec2(cx + x * c - y * s, cy + x * s + y * c);
        q.uvs[i] = uv[i];
    }
    return q;
}

struct Image {
    int w = 0, h = 0;
    std::vector<Pixel> px;
    // Rows are stored one after another without padding; x and y are not checked, so callers must
    // stay inside w and h.
    Pixel& at(int x, int y) { return px[static_cast<size_t>(y) * w + x]; }
};

// The blends that the plain compositor knows; the test maps them to the renderer's own values.
enum class Mode { Alpha, Additive };

// Draws the quad into `dst` the plain way.
void composite(Image& dst, const SDL_Surface* picture, const Quad& q, const Color4B& color, Mode mode,
               std::vector<bool>& edge) {
    // The top-left corner is the origin, e1 runs along the top edge and e2 down the left edge. A
    // point is then origin + s * e1 + t * e2, with s and t from 0 to 1 inside. This holds only for
    // parallelograms, since the bottom-right corner is never read.
    const Vec2 o = q.corners[3], e1 = q.corners[2] - q.corners[3], e2 = q.corners[0] - q.corners[3];
    // Negative for a quad mirrored on one axis. The sign cancels in the divisions below, so
    // mirrored quads need no case of their own, but a quad without area would divide by zero.
    const float det = e1.x * e2.y - e1.y * e2.x;
    const float len1 = std::sqrt(e1.x * e1.x + e1.y * e1.y), len2 = std::sqrt(e2.x * e2.x + e2.y * e2.y);
    const Vec2 uo = q.uvs[3], u1 = q.uvs[2] - q.uvs[3], u2 = q.uvs[0] - q.uvs[3];
    for (int y = 0; y < dst.h; ++y)
        for (int x = 0; x < dst.w; ++x) {
            // Tests the centre of the pixel, hence the half.
            float dx = x + 0.5f - o.x, dy = y + 0.5f - o.y;
            float s = (dx * e2.y - dy * e2.x) / det, t = (e1.x * dy - e1.y * dx) / det;
            // Signed distance in pixels to the nearest side, positive inside and negative outside.
            // The lengths turn s and t into pixels: on a 400 pixel edge, s = 0.0025 is 1 pixel in.
            // It is a true distance because `place` makes rectangles.
            float margin = std::min({s * len1, (1 - s) * len1, t * len2, (1 - t) * len2});
            // Marked before the inside test below, so that pixels just outside the quad are left
            // out of the comparison too.
            if (margin > -kEdge && margin < kEdge) edge[static_cast<size_t>(y) * dst.w + x] = true;
            // Half-open ranges, so that a centre lying on an edge shared by two quads would belong
            // to one of them.
            if (s < 0 || s >= 1 || t < 0 || t >= 1) continue;
            Pixel p = texel(picture, uo.x + u1.x * s + u2.x * t, uo.y + u1.y * s + u2.y * t);
            // Both alphas run to 255, so dividing twice gives 0 to 1: an opaque texel under a tint
            // alpha of 128 gives about 0.5.
            float a = p.a * color.a / 255 / 255;
            Pixel& d = dst.at(x, y);
            float src[3] = {p.r * color.r / 255, p.g * color.g / 255, p.b * color.b / 255};
            float* out[3] = {&d.r, &d.g, &d.b};
            // Alpha mixes: red 200 at a = 0.5 over the backdrop's 60 gives 100 + 30 = 130.
            // Additive keeps the backdrop whole and would give 160, held at 255 at most. The alpha
            // of `dst` stays as it was.
            for (int k = 0; k < 3; ++k)
                *out[k] = mode == Mode::Additive ? std::min(255.0f, *out[k] + src[k] * a)
                                                 : src[k] * a + *out[k] * (1 - a);
        }
}

// Rounds and clamps to bytes and writes an opaque file, so that the pictures can be compared by
// eye whatever alpha the pixels carry.
void savePNG(const Image& img, const std::string& path) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, img.w, img.h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            const Pixel& p = img.px[static_cast<size_t>(y) * img.w + x];
            uint8_t* d = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            d[0] = static_cast<uint8_t>(std::lround(std::clamp(p.r, 0.0f, 255.0f)));
            d[1] = static_cast<uint8_t>(std::lround(std::clamp(p.g, 0.0f, 255.0f)));
            d[2] = static_cast<uint8_t>(std::lround(std::clamp(p.b, 0.0f, 255.0f)));
            d[3] = 255;
        }
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
}

// One row of the table below, filled in by position, so a new field must be added in the same
// place in the rows.
struct Case {
    const char* name;
    int outW, outH;                    // output pixels
    int picW, picH;                    // picture pixels
    bool translucent;                  // the picture's own alpha falls to a quarter
    // A plain function pointer, so the lambdas in the table cannot capture; they get the output
    // size as arguments.
    Quad (*quad)(int outW, int outH);  // where the picture goes
    Color4B color;                     // tint and opacity
    Mode mode;
    bool offscreen;  // drawn into an offscreen target, which is then drawn onto the output
};

// Must stay above the table: objects in one source file are set up in order, and the table copies
// this one. White leaves the picture's colours unchanged.
const Color4B kWhite(255, 255, 255, 255);
const Color4B kBackdrop(60, 90, 120, 255);

// Sizes are chosen against the output: a 1136 x 640 picture turned by 90 degrees, or 160 x 284
// scaled by 4, covers 640 x 1136 exactly. The names also become test names and image file names,
// so they must still differ once spaces and punctuation are dropped.
const Case kCases[] = {
    {"upright", 640, 1136, 640, 1136, false,
     [](int w, int h) { return place(640, 1136, w / 2.f, h / 2.f, 1, 1, 0); }, kWhite, Mode::Alpha, false},
    {"upright translucent", 640, 1136, 300, 200, true,
     [](int, int) { return place(300, 200, 200, 300, 1, 1, 0); }, kWhite, Mode::Alpha, false},
    {"mirrored left-right", 640, 1136, 640, 1136, false,
     [](int w, int h) { return place(640, 1136, w / 2.f, h / 2.f, 1, 1, 0, true); }, kWhite, Mode::Alpha,
     false},
    {"mirrored top-bottom", 640, 1136, 400, 600, true,
     [](int, int) { return place(400, 600, 300, 500, 1, 1, 0, false, true); }, kWhite, Mode::Alpha, false},
    {"half turn", 640, 1136, 640, 1136, false,
     [](int w, int h) { return place(640, 1136, w / 2.f, h / 2.f, 1, 1, 180); }, kWhite, Mode::Alpha, false},
    {"quarter turn", 640, 1136, 1136, 640, false,
     [](int w, int h) { return place(1136, 640, w / 2.f, h / 2.f, 1, 1, 90); }, kWhite, Mode::Alpha, false},
    {"quarter turn back, mirrored", 640, 1136, 600, 400, true,
     [](int, int) { return place(600, 400, 320, 560, 1, 1, -90, true); }, kWhite, Mode::Alpha, false},
    {"scaled up", 640, 1136, 160, 284, false, [](int, int) { return place(160, 284, 320, 568, 4, 4, 0); },
     kWhite, Mode::Alpha, false},
    {"scaled up unevenly, translucent", 640, 1136, 100, 120, true,
     [](int, int) { return place(100, 120, 300, 600, 5.5f, 3.25f, 0); }, kWhite, Mode::Alpha, false},
    {"scaled down", 640, 1136, 1280, 2272, false,
     [](int, int) { return place(1280, 2272, 320, 568, 0.5f, 0.5f, 0); }, kWhite, Mode::Alpha, false},
    {"scaled down a little, translucent", 640, 1136, 700, 900, true,
     [](int, int) { return place(700, 900, 330, 560, 0.83f, 0.83f, 0); }, kWhite, Mode::Alpha, false},
    {"rotated", 640, 1136, 500, 700, false, [](int, int) { return place(500, 700, 320, 568, 1, 1, 30); },
     kWhite, Mode::Alpha, false},
    {"rotated and scaled, translucent", 640, 1136, 256, 256, true,
     [](int, int) { return place(256, 256, 300, 500, 1.8f, 1.8f, -20); }, kWhite, Mode::Alpha, false},
    {"faded", 640, 1136, 640, 1136, false,
     [](int w, int h) { return place(640, 1136, w / 2.f, h / 2.f, 1, 1, 0); }, Color4B(255, 255, 255, 128),
     Mode::Alpha, false},
    {"faded translucent, scaled", 640, 1136, 320, 400, true,
     [](int, int) { return place(320, 400, 320, 568, 1.5f, 1.5f, 0); }, Color4B(255, 255, 255, 90),
     Mode::Alpha, false},
    {"tinted", 640, 1136, 400, 400, false, [](int, int) { return place(400, 400, 320, 568, 1, 1, 0); },
     Color4B(255, 160, 90, 255), Mode::Alpha, false},
    {"tinted, faded, rotated", 640, 1136, 400, 400, true,
     [](int, int) { return place(400, 400, 320, 568, 1, 1, 45); }, Color4B(120, 255, 200, 200), Mode::Alpha,
     false},
    {"additive", 640, 1136, 400, 300, true, [](int, int) { return place(400, 300, 320, 568, 1, 1, 0); },
     kWhite, Mode::Additive, false},
    {"additive, scaled and faded", 640, 1136, 200, 150, false,
     [](int, int) { return place(200, 150, 320, 568, 2.5f, 2.5f, 0); }, Color4B(255, 255, 255, 140),
     Mode::Additive, false},
    {"offscreen", 640, 1136, 640, 1136, false,
     [](int w, int h) { return place(640, 1136, w / 2.f, h / 2.f, 1, 1, 0); }, kWhite, Mode::Alpha, true},
    {"offscreen, rotated", 640, 1136, 400, 500, false,
     [](int, int) { return place(400, 500, 320, 568, 1, 1, 15); }, kWhite, Mode::Alpha, true},
    {"wider than the split threshold, rotated", 640, 1136, 2048, 512, false,
     [](int, int) { return place(2048, 512, 320, 568, 0.4f, 0.4f, 10); }, kWhite, Mode::Alpha, false},
    {"taller than the split threshold, mirrored", 640, 1136, 512, 2048, true,
     [](int, int) { return place(512, 2048, 320, 568, 1.2f, 0.55f, 0, true); }, kWhite, Mode::Alpha, false},
    {"2048 square, scaled down", 640, 1136, 2048, 2048, false,
     [](int, int) { return place(2048, 2048, 320, 568, 0.3f, 0.3f, 0); }, kWhite, Mode::Alpha, false},
    {"2048 square, turned", 640, 1136, 2048, 2048, true,
     [](int, int) { return place(2048, 2048, 320, 568, 0.5f, 0.5f, -35); }, kWhite, Mode::Alpha, false},
    {"2048 output, 2048 picture", 2048, 2048, 2048, 2048, false,
     [](int w, int h) { return place(2048, 2048, w / 2.f, h / 2.f, 1, 1, 0); }, kWhite, Mode::Alpha, false},
    {"2048 output, upscaled and turned", 2048, 2048, 512, 512, true,
     [](int, int) { return place(512, 512, 1024, 1024, 2.5f, 2.5f, 90); }, kWhite, Mode::Alpha, false},
};

std::string diffDir() {
    // Creates the folder on demand. The result of mkdir is ignored because the folder usually
    // exists already after the first call.
    std::string dir = std::string(SPROUT_BUILD_DIR) + "/render-diffs";
    mkdir(dir.c_str(), 0755);
    return dir;
}

class ReferenceRender : public ::testing::TestWithParam<Case> {
  protected:
    // Runs after the test body has returned, when its renderer and picture are already out of
    // scope, so that objects left in the pool do not pile up from case to case.
    void TearDown() override { eng::AutoreleasePool::drain(); }
};

TEST_P(ReferenceRender, MatchesThePlainCompositor) {
    const Case& c = GetParam();
    auto r = SdlRenderer::createHeadless(c.outW, c.outH);
    ASSERT_TRUE(r);
    r->setDesignSize(eng::Size(float(c.outW), float(c.outH)));  // one design unit a pixel
    // The compositor later samples this texture's own surface, so both sides start from the same
    // pixels.
    eng::Ptr<eng::Texture> picture(eng::Texture::createWithSurface(gradient(c.picW, c.picH, c.translucent)));
    ASSERT_TRUE(picture);
    const Quad q = c.quad(c.outW, c.outH);
    // Design coordinates grow upwards.
    Vec2 corners[4];
    // Flips y alone: on an output 1136 high, row 100 becomes 1036. The corner order stays, so the
    // picture coordinates still match.
    for (int i = 0; i < 4; ++i) corners[i] = Vec2(q.corners[i].x, float(c.outH) - q.corners[i].y);
    const SdlRenderer::Blend blend =
        c.mode == Mode::Additive ? SdlRenderer::Blend::Additive : SdlRenderer::Blend::Alpha;

    r->beginFrame();
    // The same colour that `expected` starts from; without it the area outside the quad would
    // differ.
    r->fillRect(eng::AffineTransform(), eng::Rect(0, 0, float(c.outW), float(c.outH)), kBackdrop);
    if (c.offscreen) {
        eng::Texture* target = r->beginOffscreen();
        ASSERT_TRUE(target);
        // Same corners and tint as in the direct branch, so the detour through the target must not
        // change the result.
        r->drawQuad(picture.get(), corners, q.uvs, c.color, blend);
        r->endOffscreen();
        // Corners of the whole output in the same bottom-left, bottom-right, top-right, top-left
        // order as the quad.
        const Vec2 whole[4] = {Vec2(0, 0), Vec2(float(c.outW), 0), Vec2(float(c.outW), float(c.outH)),
                               Vec2(0, float(c.outH))};
        Vec2 uvs[4];
        // The renderer says where a design point lies in its target, so the test assumes nothing
        // about the target's size or direction.
        for (int i = 0; i < 4; ++i) uvs[i] = r->offscreenUV(whole[i]);
        // Drawn only after endOffscreen, so it lands on the output. The picture's alpha was
        // applied when it was drawn into the target; Premultiplied avoids scaling the colours by
        // it a second time.
        r->drawQuad(target, whole, uvs, kWhite, SdlRenderer::Blend::Premultiplied);
    } else {
        r->drawQuad(picture.get(), corners, q.uvs, c.color, blend);
    }
    // Read as 4 bytes a pixel with red first, through its own pitch, and freed by this test after
    // the comparison.
    SDL_Surface* actual = r->readPixels();
    ASSERT_TRUE(actual);

    Image expected{
        c.outW, c.outH,
        std::vector<Pixel>(static_cast<size_t>(c.outW) * c.outH,
                           Pixel{float(kBackdrop.r), float(kBackdrop.g), float(kBackdrop.b), 255})};
    // One flag for each pixel, set by `composite` where the outline passes too near to compare.
    std::vector<bool> edge(expected.px.size(), false);
    composite(expected, picture->surface(), q, c.color, c.mode, edge);

    Image got{c.outW, c.outH, std::vector<Pixel>(expected.px.size())};
    Image diff{c.outW, c.outH, std::vector<Pixel>(expected.px.size())};
    int wrong = 0, worst = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < c.outH; ++y)
        for (int x = 0; x < c.outW; ++x) {
            const uint8_t* p = static_cast<const uint8_t*>(actual->pixels) + y * actual->pitch + x * 4;
            // Alpha is fixed at 255 since only the colours are compared.
            Pixel a{float(p[0]), float(p[1]), float(p[2]), 255};
            got.at(x, y) = a;
            const Pixel& e = expected.at(x, y);
            // The worst of the three channels, rounded to whole levels: a difference of 6.4 counts
            // as 6 and passes, 6.5 counts as 7 and fails.
            int d = static_cast<int>(
                std::lround(std::max({std::fabs(a.r - e.r), std::fabs(a.g - e.g), std::fabs(a.b - e.b)})));
            bool skip = edge[static_cast<size_t>(y) * c.outW + x];
            // Dark blue marks pixels left out and full red marks failures. Differences within the
            // tolerance show as faint red, 20 times enlarged: 3 levels give 60.
            diff.at(x, y) = skip ? Pixel{0, 0, 60, 255} : Pixel{d > kTolerance ? 255.f : d * 20.f, 0, 0, 255};
            // Comes after `got` and `diff` are filled, so that the saved images have no holes.
            if (skip || d <= kTolerance) continue;
            // The count before the increment is 0 just once, which keeps the first wrong pixel in
            // row order.
            if (wrong++ == 0) firstX = x, firstY = y;
            worst = std::max(worst, d);
        }
    SDL_FreeSurface(actual);
    if (wrong > 0) {
        std::string base = diffDir() + "/" + std::string(c.name);
        // Starts after the folder and its slash, so that spaces or commas in the build path are
        // left alone. "rotated, translucent" would become "rotated__translucent".
        std::replace(base.begin() + static_cast<long>(diffDir().size()) + 1, base.end(), ' ', '_');
        std::replace(base.begin() + static_cast<long>(diffDir().size()) + 1, base.end(), ',', '_');
        savePNG(expected, base + "-expected.png");
        savePNG(got, base + "-actual.png");
        savePNG(diff, base + "-diff.png");
        // One failure for the whole picture, reported after the images are written, instead of one
        // for each wrong pixel.
        ADD_FAILURE() << wrong << " pixels off by more than " << kTolerance << " (worst " << worst
                      << "), the first at " << firstX << "," << firstY << "; images: " << base
                      << "-{expected,actual,diff}.png";
    }
}

// Each row of the table runs as a test of its own, with its own renderer.
INSTANTIATE_TEST_SUITE_P(Cases, ReferenceRender, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& param) {
                             std::string name;
                             // GoogleTest refuses spaces and punctuation in these names, so "half
                             // turn" becomes "halfturn". The cast is needed because isalnum is
                             // undefined for negative char values.
                             for (const char* p = param.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

}  // namespace
