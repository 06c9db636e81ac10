#pragma once
// The growth chart of the status screen: every attribute by month since the start of the playthrough
// (from the growth history), one line each in its own colour, the age along the bottom axis and a
// legend of the attributes with their icons. Modal; the close button, the back key or a tap outside the
// panel closes it.
#include <cstddef>
#include <string>

#include "state/GrowthHistory.h"
#include "ui/ModalPanel.h"

namespace eng {
class KeptDrawing;
}  // namespace eng

class GrowthChartLayer : public ModalPanel {
  public:
    static constexpr int kPriority = -140;

    struct Series {
        const char* key;
        eng::Color3B colour;
    };
    // The attributes in legend order with their line colours.
    static const Series kSeries[12];

    static GrowthChartLayer* create(const GrowthHistory::Months& months);
    using eng::LayerColor::init;
    bool init(const GrowthHistory::Months& months);
    const char* className() const override { return "GrowthChartLayer"; }

    // The top of the value axis: the largest value rounded up to a hundred (100 at least, 1000 at most).
    static int axisTop(const GrowthHistory::Months& months);

  private:
    void addAxes(const GrowthHistory::Months& months, int top);
    void addLines(const GrowthHistory::Months& months, int top);
    void addLegend();
    eng::Vec2 pointAt(size_t index, size_t count, int value, int top) const;

    eng::KeptDrawing* chart_ = nullptr;  // the axes, lines and legend, a child of the panel
};
