#pragma once
// The tips ticker: every 8 s a random one-line tip fades in at the bottom of the screen and out again,
// never the same tip twice in a row. While a story event plays over the screen the ticker is hidden: the
// event's people stand at the bottom, and a tip would run across their legs.
#include <string>
#include <vector>

#include "scene/Layer.h"

class TipsLayer : public eng::Layer {
  public:
    static constexpr int kTipCount = 9;  // entries of "tipstrings.plist" in use
    static constexpr float kInterval = 8;

    static TipsLayer* create();
    bool init() override;
    const char* className() const override { return "TipsLayer"; }

    // Shows the next tip (at construction, then every 8 s).
    void runTips(float dt);

    // A tip index in 0..count-1 other than `last`, drawn from the game's generator reseeded with `seconds`.
    // With fewer than two tips the only index (or -1 for none) is returned.
    static int drawTip(long seconds, int last, int count);
    // The tips in use: the first nine entries of the localized "tipstrings.plist".
    static std::vector<std::string> loadTips();

    int lastTip = 0;  // index shown last
    // Whether an event overlay of the screen the ticker is on is playing.
    bool eventOnScreen() const;

  private:
    bool warned_ = false;  // a short tip list was logged
};
