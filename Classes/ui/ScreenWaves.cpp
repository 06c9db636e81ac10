/*
 * Adds the bottom pictures picked by a bit mask and returns pointers to them, null for those not
 * asked for.
 */
#include "ui/ScreenWaves.h"

#include "foundation/BoPoint.h"
#include "sprites/Sprite.h"
#include "ui/FrameSheets.h"

ScreenWaves::Parts ScreenWaves::add(eng::Node* parent, int z, int pieces, bool languageFrames) {
    const float middle = BoPoint::windowSize().width / 2;
    auto piece = [&](const char* frame, float y) {
        eng::Sprite* s = languageFrames ? FrameSheets::localFrame(frame) : FrameSheets::frame(frame);
        // Anchored at the middle of its bottom edge, so y is the height the picture stands on.
        s->setAnchorPoint(eng::Vec2(0.5f, 0));
        s->setPosition(middle, y);
        parent->addChild(s, z);
        return s;
    };
    Parts parts;
    // For example, pieces = 5 (kWave | kBar) adds the wave and the bar and leaves tips null.
    if (pieces & kWave) parts.wave = piece("bg_wave.png", 0);
    if (pieces & kTips) parts.tips = piece("bg_wavetips.png", 0);
    if (pieces & kBar) parts.bar = piece("bg_wave_bar.png", 100);
    return parts;
}
