#include "render/SdlRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "base/Log.h"
#include "render/PngWriter.h"
#include "scene/Director.h"

namespace eng {

namespace {
// SDL's software triangle drawing multiplies each texture coordinate (in texels) by the triangle's doubled
// area in half-pixel units in 32-bit arithmetic; past INT_MAX it reads pixels from anywhere, or crashes.
// Big triangles far into big textures are drawn as n x n smaller ones, keeping well under the bound.
constexpr double kTexelAreaLimit = 1 << 30;
// Caps the work: one triangle becomes at most 32 * 32 = 1024 pieces.
constexpr int kMaxPieces = 32;

// Returns one n for the whole draw, taken from its worst triangle, so triangles that share an edge
// are split at the same points along it.
int piecesPerEdge(const SDL_Vertex* v, int vertexCount, const int* indices, int count, float texW,
                  float texH) {
    double worst = 0;
    for (int t = 0; t + 2 < count; t += 3) {
        const SDL_Vertex* p[3];
        float texel = 0;
        for (int k = 0; k < 3; ++k) {
            int at = indices ? indices[t + k] : t + k;
            if (at < 0 || at >= vertexCount) return 1;  // SDL refuses the draw
            p[k] = &v[at];
            texel = std::max({texel, p[k]->tex_coord.x * texW, p[k]->tex_coord.y * texH});
        }
        // The cross product is the doubled area in square pixels; the factor 4 below turns it into
        // half-pixel units, two to a pixel each way.
        double cross = std::fabs(
            static_cast<double>(p[1]->position.x - p[0]->position.x) * (p[2]->position.y - p[0]->position.y) -
            static_cast<double>(p[1]->position.y - p[0]->position.y) * (p[2]->position.x - p[0]->position.x));
        worst = std::max(worst, texel * 4.0 * cross);
    }
    if (!(worst > kTexelAreaLimit)) return 1;
    // Cutting edges in n divides the area by n * n, hence the square root. Right-angled sides of
    // 1000 pixels at texel 2000 give 8e9, about 7.45 times the limit, so n is 3.
    return std::min(kMaxPieces, static_cast<int>(std::ceil(std::sqrt(worst / kTexelAreaLimit))));
}

// SDL's software renderer copies an upright textured rectangle as a blit, truncating its texture
// coordinates to whole texels: k / w * w often comes out just under k, making the picture one texel
// narrower than its place and turning a plain blit into a scaled one (several times slower). Coordinates
// within a hundredth of a texel edge are moved a thousandth of a texel past it.
void snapToTexels(SDL_Vertex* v, int vertexCount, int texW, int texH) {
    auto snap = [](float& uv, int size) {
        float t = uv * size;
        float edge = std::round(t);
        // In a texture 100 texels wide, 29.999998 becomes 30.001 and truncates to 30. The far edge
        // is left alone, since moving it would pass the end of the texture.
        if (std::fabs(t - edge) < 0.01f && edge < size) uv = (edge + 0.001f) / size;
    };
    for (int i = 0; i < vertexCount; ++i) {
        snap(v[i].tex_coord.x, texW);
        snap(v[i].tex_coord.y, texH);
    }
}

// a + (b - a) * s + (c - a) * t for every part of a vertex.
SDL_Vertex blend3(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, float s, float t) {
    auto mix = [&](float x, float y, float z) { return x + (y - x) * s + (z - x) * t; };
    // Rounds to nearest and clamps first, because float error could carry a value slightly outside
    // a byte's range.
    auto mixByte = [&](Uint8 x, Uint8 y, Uint8 z) {
        return static_cast<Uint8>(std::lround(std::clamp(mix(x, y, z), 0.0f, 255.0f)));
    };
    SDL_Vertex out;
    out.position = SDL_FPoint{mix(a.position.x, b.position.x, c.position.x),
                              mix(a.position.y, b.position.y, c.position.y)};
    out.tex_coord = SDL_FPoint{std::clamp(mix(a.tex_coord.x, b.tex_coord.x, c.tex_coord.x), 0.0f, 1.0f),
                               std::clamp(mix(a.tex_coord.y, b.tex_coord.y, c.tex_coord.y), 0.0f, 1.0f)};
    out.color = SDL_Color{mixByte(a.color.r, b.color.r, c.color.r), mixByte(a.color.g, b.color.g, c.color.g),
                          mixByte(a.color.b, b.color.b, c.color.b), mixByte(a.color.a, b.color.a, c.color.a)};
    return out;
}

// Each triangle as n * n triangles on a regular grid (shared edges split at the same points).
std::vector<SDL_Vertex> splitTriangles(const SDL_Vertex* v, const int* indices, int count, int n) {
    std::vector<SDL_Vertex> out;
    // There are count / 3 triangles, each becoming n * n of three vertices, so this is the final
    // size when count is a multiple of 3.
    out.reserve(static_cast<size_t>(count) * n * n);
    const float step = 1.0f / n;
    for (int t = 0; t + 2 < count; t += 3) {
        const SDL_Vertex& a = v[indices ? indices[t] : t];
        const SDL_Vertex& b = v[indices ? indices[t + 1] : t + 1];
        const SDL_Vertex& c = v[indices ? indices[t + 2] : t + 2];
        auto at = [&](int i, int j) { return blend3(a, b, c, i * step, j * step); };
        for (int j = 0; j < n; ++j)
            for (int i = 0; i + j < n; ++i) {
                out.push_back(at(i, j));
                out.push_back(at(i + 1, j));
                out.push_back(at(i, j + 1));
                // Each grid cell holds a second, inverted triangle, except the last cell of a row,
                // which touches the slanted edge. For n = 2 the rows give 3 and 1 triangles, 4 in
                // all.
                if (i + j + 1 < n) {
                    out.push_back(at(i + 1, j));
                    out.push_back(at(i + 1, j + 1));
                    out.push_back(at(i, j + 1));
                }
            }
    }
    return out;
}
}  // namespace

namespace {

// The GL driver's name when the renderer draws through OpenGL, else empty.
std::string glRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return {};
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// Mesa's rasterisers on the CPU: through them GL costs more than SDL's own software renderer.
bool isSoftwareRasteriser(const std::string& glName) {
    for (const char* known : {"llvmpipe", "softpipe", "swrast"})
        if (glName.find(known) != std::string::npos) return true;
    return false;
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window) {
    if (!window) return nullptr;
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->renderer_ = SDL_CreateRenderer(
        window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    const std::string glName = r->renderer_ ? glRendererName(r->renderer_) : std::string();
    // A renderer the player named (SDL_RENDER_DRIVER) is kept.
    if (isSoftwareRasteriser(glName) && !SDL_GetHint(SDL_HINT_RENDER_DRIVER)) {
        // Drawn by the CPU either way: SDL's software renderer, its picture put straight on the window
        // rather than shown through GL again.
        log("renderer: GL is %s, drawing in software", glName.c_str());
        SDL_DestroyRenderer(r->renderer_);
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!r->renderer_) {
        log("renderer: no accelerated renderer (%s), using software", SDL_GetError());
        r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        r->software_ = true;
    }
    if (!r->renderer_) {
        log("renderer: cannot create a renderer: %s", SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r->renderer_, &info) == 0) {
        r->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        log("renderer: %s", info.name);
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    r->computeViewport();
    return r;
}

// Draws into a surface owned by the object, with no window needed; readPixels later copies
// straight from that surface. On failure the returned nullptr drops r, whose destructor frees what
// was already made.
std::unique_ptr<SdlRenderer> SdlRenderer::createHeadless(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!r->surface_) {
        log("renderer: cannot create a %dx%d surface: %s", width, height, SDL_GetError());
        return nullptr;
    }
    r->renderer_ = SDL_CreateSoftwareRenderer(r->surface_);
    if (!r->renderer_) {
        log("renderer: cannot create a software renderer: %s", SDL_GetError());
        return nullptr;
    }
    r->software_ = true;
    r->computeViewport();
    return r;
}

// Textures go before the renderer they belong to, and the surface goes last because the headless
// renderer draws into it.
SdlRenderer::~SdlRenderer() {
    baked_.clear();
    targets_.clear();
    output_.target.reset();
    targetPool_.clear();
    if (renderer_) {
        Texture::releaseAllFor(renderer_);
        SDL_DestroyRenderer(renderer_);
    }
    if (surface_) SDL_FreeSurface(surface_);
}

// Fixes the design size, so beginFrame no longer takes it from the Director. A size that is zero
// or negative in either direction is ignored, as computeViewport divides by it.
void SdlRenderer::setDesignSize(const Size& size) {
    if (size.width <= 0 || size.height <= 0) return;
    followDirector_ = false;
    // Pooled targets are sized from the design size. The comparison has to come before the
    // assignment below.
    if (size != designSize_) targetPool_.clear();
    designSize_ = size;
    computeViewport();
}

void SdlRenderer::computeViewport() {
    if (!renderer_ || !targets_.empty()) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    float s = std::min(w / designSize_.width, h / designSize_.height);
    if (!(s > 0)) s = 1;
    if (s != scale_) targetPool_.clear();
    float vw = designSize_.width * s, vh = designSize_.height * s;
    const float offsetX = (w - vw) / 2, offsetY = (h - vh) / 2;
    if (s != scale_ || offsetX != output_.offsetX || offsetY != output_.offsetY ||
        designSize_ != keptDesign_) {
        ++keptStamp_;
        keptDesign_ = designSize_;
    }
    scale_ = s;
    output_.offsetX = offsetX;
    output_.offsetY = offsetY;
    viewport_ = SDL_Rect{static_cast<int>(std::lround(output_.offsetX)),
                         static_cast<int>(std::lround(output_.offsetY)), static_cast<int>(std::lround(vw)),
                         static_cast<int>(std::lround(vh))};
}

Rect SdlRenderer::viewport() const {
    return Rect(static_cast<float>(viewport_.x), static_cast<float>(viewport_.y),
                static_cast<float>(viewport_.w), static_cast<float>(viewport_.h));
}

float SdlRenderer::scale() const {
    return scale_;
}

// The inverse of toPixel for the window. It reads output_ and not the current level, so it holds
// while drawing offscreen too. At scale 1.8 with a left bar of 240, pixel (240, 1080) is design
// point (0, 0); points in the bars fall outside the design.
Vec2 SdlRenderer::windowToDesign(const Vec2& pixel) const {
    return Vec2((pixel.x - output_.offsetX) / scale_,
                designSize_.height - (pixel.y - output_.offsetY) / scale_);
}

void SdlRenderer::beginFrame() {
    if (!renderer_) return;
    // Targets left open by an unfinished frame are dropped first, since computeViewport below does
    // nothing while one is open.
    targets_.clear();
    SDL_SetRenderTarget(renderer_, nullptr);
    if (followDirector_) {
        Size design = Director::instance().winSize();
        if (design.width > 0 && design.height > 0 && design != designSize_) {
            designSize_ = design;
            targetPool_.clear();
        }
    }
    computeViewport();
    // SDL_RenderClear ignores the clip but SDL_RenderFillRect obeys it, so a clip left from the
    // last frame would cut the background short.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // The whole output is cleared to black, bars included. The clear colour then fills only the
    // viewport, and black needs no second fill.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (clearColor_.r || clearColor_.g || clearColor_.b) {
        SDL_SetRenderDrawColor(renderer_, clearColor_.r, clearColor_.g, clearColor_.b, 255);
        SDL_RenderFillRect(renderer_, &viewport_);
    }
    output_.clips.clear();
    output_.clips.push_back(viewport_);  // nothing spills into the letter-box bars
    applyClip();
    triangles_ = 0;
}

void SdlRenderer::endFrame() {
    // Offscreen levels still open are closed first, so that the window and not a target is current
    // when the frame is presented.
    if (!renderer_) return;
    while (!targets_.empty()) endOffscreen();
    // Kept apart from the running count, which beginFrame resets, so the finished frame's total
    // can be read during the next one.
    trianglesLastFrame_ = triangles_;
    baked_.endFrame();
    SDL_RenderPresent(renderer_);
}

// Design y grows upwards and pixel y downwards, hence the subtraction. With design height 600,
// scale 1.8 and offsets (240, 0), the point (0, 600) lands on pixel (240, 0).
SDL_FPoint SdlRenderer::toPixel(const Vec2& p) const {
    const Level& l = level();
    return SDL_FPoint{l.offsetX + p.x * scale_, l.offsetY + (designSize_.height - p.y) * scale_};
}

void SdlRenderer::applyClip() {
    const Level& l = level();
    if (l.clips.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
    } else {
        SDL_RenderSetClipRect(renderer_, &l.clips.back());
    }
}

void SdlRenderer::pushClip(const Rect& designRect) {
    if (!renderer_) return;
    // The top-left pixel comes from the smallest x and the largest y, because y is flipped.
    SDL_FPoint a = toPixel(Vec2(designRect.minX(), designRect.maxY()));
    SDL_FPoint b = toPixel(Vec2(designRect.maxX(), designRect.minY()));
    // The near edges round down and the far edges up, so a pixel only partly covered by the clip
    // can still be drawn.
    SDL_Rect r{static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)), 0, 0};
    r.w = std::max(0, static_cast<int>(std::ceil(b.x)) - r.x);
    r.h = std::max(0, static_cast<int>(std::ceil(b.y)) - r.y);
    Level& l = level();
    if (!l.clips.empty()) {
        SDL_Rect out;
        // Without overlap an empty rectangle is pushed all the same, so that each pushClip still
        // has its matching popClip.
        if (!SDL_IntersectRect(&r, &l.clips.back(), &out)) out = SDL_Rect{r.x, r.y, 0, 0};
        r = out;
    }
    l.clips.push_back(r);
    applyClip();
}

// Extra calls are ignored once the level is down to its lowest clip. An offscreen level starts
// with none, so it may be emptied entirely.
void SdlRenderer::popClip() {
    if (!renderer_) return;
    Level& l = level();
    // The output keeps its letter-box clip at the bottom of the stack.
    size_t floor = targets_.empty() ? 1 : 0;
    if (l.clips.size() > floor) l.clips.pop_back();
    applyClip();
}

Texture* SdlRenderer::beginOffscreen() {
    if (!renderer_) return nullptr;
    size_t depth = targets_.size();
    int w = static_cast<int>(std::ceil(designSize_.width * scale_));
    int h = static_cast<int>(std::ceil(designSize_.height * scale_));
    // One texture is pooled for each nesting depth, so an inner target does not overwrite the
    // outer one still being drawn, and later frames can use them again.
    if (targetPool_.size() <= depth) targetPool_.resize(depth + 1);
    Ptr<Texture>& slot = targetPool_[depth];
    // A pooled texture is used again only if its size still matches and it has an SDL texture for
    // this renderer.
    if (!slot || slot->pixelsWide() != w || slot->pixelsHigh() != h || !slot->sdlTexture(renderer_)) {
        slot = Texture::createTarget(renderer_, w, h);
    }
    if (!slot) {
        log("renderer: cannot draw offscreen: %s", SDL_GetError());
        return nullptr;
    }
    // The new level has no clips, so the enclosing clip does not apply inside the target; it takes
    // effect again in endOffscreen.
    Level l;
    l.target = slot;
    targets_.push_back(l);
    SDL_SetRenderTarget(renderer_, slot->sdlTexture(renderer_));
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // The target starts fully transparent, so what is not drawn stays see-through when the picture
    // is used.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    // The pool keeps the texture, so it outlives endOffscreen, but the next beginOffscreen at the
    // same depth clears it or replaces it.
    return slot.get();
}

void SdlRenderer::endOffscreen() {
    if (!renderer_ || targets_.empty()) return;
    const Level& ended = targets_.back();
    if (ended.drawnX1 < ended.drawnX0) {
        offscreenDrawn_ = Rect();
    } else {
        // Two pixels more on each side: linear filtering reads the neighbours of what it shows.
        const float x0 = ended.drawnX0 - 2, y0 = ended.drawnY0 - 2, x1 = ended.drawnX1 + 2,
                    y1 = ended.drawnY1 + 2;
        offscreenDrawn_ =
            Rect((x0 - ended.offsetX) / scale_, designSize_.height - (y1 - ended.offsetY) / scale_,
                 (x1 - x0) / scale_, (y1 - y0) / scale_);
    }
    targets_.pop_back();
    SDL_SetRenderTarget(renderer_,
                        targets_.empty() ? nullptr : targets_.back().target->sdlTexture(renderer_));
    applyClip();
}

namespace {
// Pixels drawn onto a transparent picture carry their alpha in their colour; blended again as they are,
// their edges would darken. Undone here, so the picture blends like any other.
void unpremultiply(SDL_Surface* rgba) {
    for (int y = 0; y < rgba->h; ++y) {
        uint8_t* p = static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x, p += 4) {
            const unsigned a = p[3];
            if (a == 0 || a == 255) continue;
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<uint8_t>(std::min(255u, (p[c] * 255u + a / 2) / a));
        }
    }
}
}  // namespace

Texture* SdlRenderer::keepDrawing(Rect& area, const std::function<void()>& draw) {
    if (!renderer_ || !draw) return nullptr;
    // The area in whole output pixels, within the design area.
    const SDL_FPoint a = SDL_FPoint{output_.offsetX + area.minX() * scale_,
                                    output_.offsetY + (designSize_.height - area.maxY()) * scale_};
    const SDL_FPoint b = SDL_FPoint{output_.offsetX + area.maxX() * scale_,
                                    output_.offsetY + (designSize_.height - area.minY()) * scale_};
    const int x0 = std::max(viewport_.x, static_cast<int>(std::floor(a.x)));
    const int y0 = std::max(viewport_.y, static_cast<int>(std::floor(a.y)));
    const int x1 = std::min(viewport_.x + viewport_.w, static_cast<int>(std::ceil(b.x)));
    const int y1 = std::min(viewport_.y + viewport_.h, static_cast<int>(std::ceil(b.y)));
    if (x1 <= x0 || y1 <= y0) return nullptr;
    Ptr<Texture> target(Texture::createTarget(renderer_, x1 - x0, y1 - y0));
    if (!target) {
        log("renderer: cannot keep a drawing: %s", SDL_GetError());
        return nullptr;
    }
    area = Rect((x0 - output_.offsetX) / scale_, designSize_.height - (y1 - output_.offsetY) / scale_,
                (x1 - x0) / scale_, (y1 - y0) / scale_);

    // Drawn as the frame would draw it, moved by whole pixels.
    const size_t depth = targets_.size();
    Level l;
    l.target = target;
    l.offsetX = output_.offsetX - static_cast<float>(x0);
    l.offsetY = output_.offsetY - static_cast<float>(y0);
    targets_.push_back(l);
    SDL_SetRenderTarget(renderer_, target->sdlTexture(renderer_));
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    draw();
    while (targets_.size() > depth + 1) endOffscreen();

    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, x1 - x0, y1 - y0, 32, SDL_PIXELFORMAT_RGBA32);
    const bool read = pixels && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32,
                                                     pixels->pixels, pixels->pitch) == 0;
    endOffscreen();
    if (!read) {
        log("renderer: cannot read a kept drawing: %s", SDL_GetError());
        if (pixels) SDL_FreeSurface(pixels);
        return nullptr;
    }
    unpremultiply(pixels);
    return Texture::createWithSurface(pixels);
}

// Targets are rounded up to whole pixels, so the design may end just short of the texture's edge.
// A width of 333 at scale 1.5 is 499.5 in a texture of 500, so the right edge is at u = 0.999, not
// 1.
Vec2 SdlRenderer::offscreenUV(const Vec2& p) const {
    float w = std::ceil(designSize_.width * scale_), h = std::ceil(designSize_.height * scale_);
    return Vec2(p.x * scale_ / w, (designSize_.height - p.y) * scale_ / h);
}

namespace {
// Six indices making two triangles that cover an upright rectangle whose picture runs the same way (left
// to right, top to bottom) in one colour: its corners and picture coordinates, bottom-left, bottom-right,
// top-right, top-left.
bool uprightQuad(const SdlRenderer::Vertex* v, int vertexCount, const int* six, Vec2 corners[4],
                 Vec2 uvs[4]) {
    int ids[4], n = 0;
    for (int k = 0; k < 6; ++k) {
        int at = six[k];
        if (at < 0 || at >= vertexCount) return false;
        // Repeated indices are skipped: a quad uses six indices but exactly four different
        // vertices, and a fifth ends the search.
        if (std::find(ids, ids + n, at) != ids + n) continue;
        if (n == 4) return false;
        ids[n++] = at;
    }
    if (n != 4) return false;
    float x0 = v[ids[0]].pos.x, x1 = x0, y0 = v[ids[0]].pos.y, y1 = y0;
    for (int id : ids) {
        x0 = std::min(x0, v[id].pos.x), x1 = std::max(x1, v[id].pos.x);
        y0 = std::min(y0, v[id].pos.y), y1 = std::max(y1, v[id].pos.y);
    }
    // Written as negated comparisons so that NaN positions are refused along with flat rectangles.
    if (!(x1 > x0) || !(y1 > y0)) return false;
    const Vec2 want[4] = {Vec2(x0, y0), Vec2(x1, y0), Vec2(x1, y1), Vec2(x0, y1)};
    int corner[4] = {-1, -1, -1, -1};
    // Each vertex must sit exactly on a corner of the bounding box. Two on the same corner leave
    // another corner unset, which the next loop refuses.
    for (int id : ids)
        for (int c = 0; c < 4; ++c)
            if (v[id].pos.x == want[c].x && v[id].pos.y == want[c].y) corner[c] = id;
    for (int c = 0; c < 4; ++c)
        if (corner[c] < 0) return false;
    // The triangles share a diagonal (else they overlap and leave a corner out).
    auto has = [&](int t, int id) { return six[t] == id || six[t + 1] == id || six[t + 2] == id; };
    int shared = 0, sharedIds[2] = {-1, -1};
    for (int id : ids)
        if (has(0, id) && has(3, id) && shared < 2) sharedIds[shared++] = id;
    if (shared != 2) return false;
    const Vec2 &a = v[sharedIds[0]].pos, &b = v[sharedIds[1]].pos;
    // Two shared vertices with equal x or equal y lie along one side, not a diagonal.
    if (a.x == b.x || a.y == b.y) return false;
    for (int c = 0; c < 4; ++c) {
        corners[c] = want[c];
        uvs[c] = v[corner[c]].uv;
        const Color4B &k = v[corner[c]].color, &k0 = v[corner[0]].color;
        if (k.r != k0.r || k.g != k0.g || k.b != k0.b || k.a != k0.a) return false;
    }
    // Picture coordinates run downwards, so v is larger at the bottom corners. This refuses
    // pictures that are mirrored, turned or skewed.
    return uvs[0].y == uvs[1].y && uvs[1].x == uvs[2].x && uvs[2].y == uvs[3].y && uvs[3].x == uvs[0].x &&
           uvs[1].x > uvs[0].x && uvs[0].y > uvs[3].y;
}
}  // namespace

void SdlRenderer::noteDrawn(const Vec2& designPoint) {
    Level& l = level();
    const SDL_FPoint p = toPixel(designPoint);
    l.drawnX0 = std::min(l.drawnX0, p.x), l.drawnX1 = std::max(l.drawnX1, p.x);
    l.drawnY0 = std::min(l.drawnY0, p.y), l.drawnY1 = std::max(l.drawnY1, p.y);
}

void SdlRenderer::drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                                int indexCount, Blend blend) {
    if (!targets_.empty() && vertices) {
        // Blended at no opacity, a picture leaves the target as it was (premultiplied ones add their colour).
        bool shows = blend == Blend::Premultiplied;
        for (int i = 0; i < vertexCount && !shows; ++i) shows = vertices[i].color.a != 0;
        if (shows)
            for (int i = 0; i < vertexCount; ++i) noteDrawn(vertices[i].pos);
    }
    // Pictures drawn as a row of rectangles (digit strips, nine-patches) are blitted rectangle by
    // rectangle in the software renderer; anything else goes to SDL as triangles.
    if (software_ && texture && vertices && indices && indexCount > 0 && indexCount % 6 == 0 &&
        blend != Blend::Premultiplied) {
        for (int at = 0; at < indexCount; at += 6) {
            Vec2 corners[4], uvs[4];
            if (!uprightQuad(vertices, vertexCount, indices + at, corners, uvs) ||
                !blitSoftware(texture, corners, uvs, vertices[indices[at]].color, blend))
                submit(texture, vertices, vertexCount, indices + at, 6, blend, false);
        }
        return;
    }
    submit(texture, vertices, vertexCount, indices, indexCount, blend, false);
}

// The common path to SDL_RenderGeometry. Pass blit as true only for a rectangle SDL will copy as a
// blit, because that leaves out the splitting of large triangles.
void SdlRenderer::submit(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                         int indexCount, Blend blend, bool blit) {
    if (!renderer_ || !vertices || vertexCount <= 0) return;
    // scratch_ is a member so that its memory serves one draw after another.
    scratch_.resize(static_cast<size_t>(vertexCount));
    bool allOpaque = true;
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        SDL_Vertex& s = scratch_[static_cast<size_t>(i)];
        s.position = toPixel(v.pos);
        s.color = SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a};
        s.tex_coord = SDL_FPoint{std::clamp(v.uv.x, 0.0f, 1.0f), std::clamp(v.uv.y, 0.0f, 1.0f)};
        allOpaque = allOpaque && v.color.a == 255;
    }
    SDL_BlendMode mode = blend == Blend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    SDL_Texture* sdlTexture = texture ? texture->sdlTexture(renderer_) : nullptr;
    // A texture that cannot be made for this renderer draws nothing; going on would fill the
    // triangles with plain colour.
    if (texture && !sdlTexture) return;
    if (sdlTexture) {
        if (blend == Blend::Premultiplied) {
            // The colours already carry their alpha, so the source is added in full and only the
            // destination is reduced.
            SDL_BlendMode premultiplied = SDL_ComposeCustomBlendMode(
                SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
            // The software renderer has no custom modes: plain blending is close enough there.
            if (SDL_SetTextureBlendMode(sdlTexture, premultiplied) == 0) mode = premultiplied;
        } else if (blend == Blend::Alpha && allOpaque && texture->isOpaque()) {
            mode = SDL_BLENDMODE_NONE;  // nothing shows through: a plain copy
        }
        // The mode stays with the texture between draws, and the same texture may be drawn with
        // another blend next, so it is set every time.
        SDL_SetTextureBlendMode(sdlTexture, mode);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    }
    if (software_ && sdlTexture)
        snapToTexels(scratch_.data(), vertexCount, texture->pixelsWide(), texture->pixelsHigh());
    // Without indices the vertices are taken three by three in order.
    int count = indices ? indexCount : vertexCount;
    // Blits never overflow: only triangles SDL rasterises are split.
    int pieces = software_ && sdlTexture && !blit
                     ? piecesPerEdge(scratch_.data(), vertexCount, indices, count, texture->pixelsWide(),
                                     texture->pixelsHigh())
                     : 1;
    int rc = 0;
    if (pieces > 1) {
        // One call a piece: within one call SDL pairs neighbouring triangles into rectangles to blit, and
        // some runs of pieces lose a triangle that way.
        std::vector<SDL_Vertex> split = splitTriangles(scratch_.data(), indices, count, pieces);
        // The split vertices are already in order and need no indices. The loop stops at the first
        // failure, which then keeps the draw out of the count below.
        for (size_t at = 0; at + 2 < split.size() && rc == 0; at += 3)
            rc = SDL_RenderGeometry(renderer_, sdlTexture, &split[at], 3, nullptr, 0);
    } else {
        rc = SDL_RenderGeometry(renderer_, sdlTexture, scratch_.data(), vertexCount, indices,
                                indices ? indexCount : 0);
    }
    // Counts the triangles asked for, not the pieces they were split into.
    if (rc == 0) triangles_ += count / 3;
}

void SdlRenderer::drawQuad(Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], const Color4B& color,
                           Blend blend) {
    if (!targets_.empty() && (color.a != 0 || blend == Blend::Premultiplied))
        for (int i = 0; i < 4; ++i) noteDrawn(corners[i]);
    Vertex v[5];
    for (int i = 0; i < 4; ++i) v[i] = Vertex{corners[i], uvs ? uvs[i] : Vec2(), color};
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    bool across = corners[0].y == corners[1].y && corners[1].x == corners[2].x;
    bool along = corners[0].x == corners[1].x && corners[1].y == corners[2].y;
    if (!software_ || !uvs || !(across || along)) {
        drawTriangles(texture, v, 4, kQuad, 6, blend);
        return;
    }
    // SDL's software renderer draws two triangles that form an upright rectangle as a blit when the first
    // starts at the top left corner (else it rasterises them, about nine times slower). A blit cannot turn
    // or mirror the picture, so only a rectangle whose picture runs the same way as its corners (left to
    // right, top to bottom) is blitted; any other upright rectangle goes through a centre vertex.
    bool upright = across && corners[1].x > corners[0].x && corners[3].y > corners[0].y;
    bool pictureUpright = uvs[0].y == uvs[1].y && uvs[1].x == uvs[2].x && uvs[2].y == uvs[3].y &&
                          uvs[3].x == uvs[0].x && uvs[1].x > uvs[0].x && uvs[0].y > uvs[3].y;
    if (upright && pictureUpright) {
        if (texture && blitSoftware(texture, corners, uvs, color, blend)) return;
        static const int kFromTop[6] = {3, 2, 1, 3, 1, 0};
        submit(texture, v, 4, kFromTop, 6, blend, true);
        return;
    }
    v[4] = Vertex{(corners[0] + corners[2]) * 0.5f, (uvs[0] + uvs[2]) * 0.5f, color};
    static const int kFan[12] = {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0};
    drawTriangles(texture, v, 5, kFan, 12, blend);
}

// Returns true when the draw is settled, which includes having nothing to show, and false when the
// caller must submit it as triangles instead.
bool SdlRenderer::blitSoftware(Texture* texture, const Vec2 corners[4], const Vec2 uvs[4],
                               const Color4B& color, Blend blend) {
    // Baking and the scans for visible pixels read the picture's surface, so a texture without
    // one, or an offscreen target, cannot go this way.
    if (texture->isTarget() || !texture->surface() || blend == Blend::Premultiplied) return false;
    const int tw = texture->pixelsWide(), th = texture->pixelsHigh();
    // The region in texels; it must fall on whole texels.
    const float u0 = uvs[3].x * tw, v0 = uvs[3].y * th, u1 = uvs[1].x * tw, v1 = uvs[1].y * th;
    // Accepts 30.004 as texel 30 but refuses 30.3, where a copy from whole texels would shift the
    // picture.
    auto whole = [](float t, int& out) {
        out = static_cast<int>(std::lround(t));
        return std::fabs(t - out) < 0.01f;
    };
    SDL_Rect src;
    int sx1 = 0, sy1 = 0;
    if (!whole(u0, src.x) || !whole(v0, src.y) || !whole(u1, sx1) || !whole(v1, sy1)) return false;
    src.w = sx1 - src.x, src.h = sy1 - src.y;
    if (src.w <= 0 || src.h <= 0 || src.x < 0 || src.y < 0 || sx1 > tw || sy1 > th) return false;
    // Where it lands, in output pixels, as floats; then only its visible part.
    const SDL_FPoint topLeft = toPixel(corners[3]), bottomRight = toPixel(corners[1]);
    const float perTexelX = (bottomRight.x - topLeft.x) / src.w,
                perTexelY = (bottomRight.y - topLeft.y) / src.h;
    const SDL_Rect visible = baked_.visibleRect(texture, src);
    if (visible.w <= 0 || visible.h <= 0) return true;
    // Only the visible part is drawn, so its place is moved by the transparent margin, scaled like
    // the picture.
    const float x0 = topLeft.x + (visible.x - src.x) * perTexelX,
                y0 = topLeft.y + (visible.y - src.y) * perTexelY;
    const float w = visible.w * perTexelX, h = visible.h * perTexelY;
    // At (within half a pixel of) its own size it is copied texel for texel, at whole pixels.
    const bool ownSize = std::fabs(w - visible.w) < 0.5f && std::fabs(h - visible.h) < 0.5f;
    SDL_Rect dst{static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)), 0, 0};
    // When scaled, the far edge is rounded and not the size, so neighbours that share an edge meet
    // without gap or overlap: one ending at 30.8 and one starting there both use pixel 31.
    dst.w = ownSize ? visible.w : static_cast<int>(std::lround(x0 + w)) - dst.x;
    dst.h = ownSize ? visible.h : static_cast<int>(std::lround(y0 + h)) - dst.y;
    if (dst.w <= 0 || dst.h <= 0) return true;
    const bool plain = color.r == 255 && color.g == 255 && color.b == 255 && color.a == 255;
    // A faded draw must blend even if the picture itself is opaque.
    const bool opaque = texture->isOpaque() && color.a == 255;
    SDL_BlendMode mode = blend == Blend::Additive ? SDL_BLENDMODE_ADD
                         : opaque                 ? SDL_BLENDMODE_NONE
                                                  : SDL_BLENDMODE_BLEND;
    // Unscaled and untinted, the picture's own texture can be blitted directly, so no copy is
    // baked and the budget is not touched.
    if (ownSize && plain) {
        SDL_Texture* sdl = texture->sdlTexture(renderer_);
        if (!sdl) return true;
        // A mostly opaque picture (a panel with rounded corners): its opaque core is copied, only the
        // rest around it blended.
        const SDL_Rect core =
            mode == SDL_BLENDMODE_BLEND ? baked_.opaqueCore(texture, visible) : SDL_Rect{0, 0, 0, 0};
        if (core.w > 0 && core.h > 0) {
            const int left = core.x - visible.x, top = core.y - visible.y;
            const int right = visible.x + visible.w - (core.x + core.w),
                      bottom = visible.y + visible.h - (core.y + core.h);
            // The strips above and below take the full width, those beside the core only its
            // height. No pixel is in two parts, since blending one twice would make it too strong.
            const SDL_Rect parts[5] = {core,
                                       {visible.x, visible.y, visible.w, top},
                                       {visible.x, core.y + core.h, visible.w, bottom},
                                       {visible.x, core.y, left, core.h},
                                       {core.x + core.w, core.y, right, core.h}};
            for (int i = 0; i < 5; ++i) {
                const SDL_Rect& part = parts[i];
                // Where the core reaches an edge the margin is zero. A visible part of 100 x 60
                // with a core of 100 x 44 starting at row 8 needs three copies, not five.
                if (part.w <= 0 || part.h <= 0) continue;
                SDL_SetTextureBlendMode(sdl, i == 0 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_Rect to{dst.x + part.x - visible.x, dst.y + part.y - visible.y, part.w, part.h};
                SDL_RenderCopy(renderer_, sdl, &part, &to);
            }
            // The picture counts as two triangles however many parts it was copied in, as on the
            // other paths.
            triangles_ += 2;
            return true;
        }
        SDL_SetTextureBlendMode(sdl, mode);
        if (SDL_RenderCopy(renderer_, sdl, &visible, &dst) == 0) triangles_ += 2;
        return true;
    }
    // Only the part inside the clip is baked.
    SDL_Rect clip = dst;
    const Level& l = level();
    if (!l.clips.empty() && !SDL_IntersectRect(&dst, &l.clips.back(), &clip)) return true;
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    const SDL_Rect output{0, 0, outW, outH};
    // Cutting to the output as well keeps copies of hugely enlarged pictures no bigger than the
    // screen or target.
    if (!SDL_IntersectRect(&clip, &output, &clip)) return true;
    // The window is measured from the drawn rectangle's corner. A picture 200 pixels wide starting
    // at -50 on an output that begins at 0 gets window x 50 and, if the clip allows, width 150.
    BakedCopies::Request request{
        texture, visible, dst.w, dst.h, SDL_Rect{clip.x - dst.x, clip.y - dst.y, clip.w, clip.h}, color};
    SDL_Texture* copy = baked_.get(renderer_, request);
    if (!copy) return false;
    // Size, tint and opacity are in the copy already, but the blend is not part of its key: one
    // copy may serve both additive and ordinary draws, so the mode is set each time.
    SDL_SetTextureBlendMode(copy, mode);
    if (SDL_RenderCopy(renderer_, copy, nullptr, &clip) == 0) triangles_ += 2;
    return true;
}

// Returns a new surface that the caller must free, or nullptr on failure. Open offscreen levels
// are ended first, so the output is read and not a target.
SDL_Surface* SdlRenderer::readPixels() {
    if (!renderer_) return nullptr;
    while (!targets_.empty()) endOffscreen();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    if (surface_) {
        // With blending off the pixels are copied with their alpha, not mixed into the new
        // surface.
        SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(surface_, nullptr, out, nullptr);
        return out;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out->pixels, out->pitch);
    applyClip();
    if (rc != 0) {
        log("renderer: cannot read pixels: %s", SDL_GetError());
        SDL_FreeSurface(out);
        return nullptr;
    }
    return out;
}

bool SdlRenderer::savePNG(const std::string& path) {
    SDL_Surface* pixels = readPixels();
    if (!pixels) return false;
    bool ok = writePngAtomically(pixels, path);
    if (!ok) log("renderer: cannot write %s", path.c_str());
    SDL_FreeSurface(pixels);
    return ok;
}

}  // namespace eng
