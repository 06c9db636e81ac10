/*
 * Draws a line for each attribute over the recorded months, with a value axis, age marks and a
 * legend, out of many stretched sprites gathered in one kept drawing. init works out the top of
 * the value axis once and hands the same number to addAxes and addLines; both turn months and
 * values into positions through pointAt, so the marks and the lines agree. Axes, lines and legend
 * are children of chart_, which therefore has to exist before any of them is built.
 */
#include "screens/month/GrowthChartLayer.h"

#include <algorithm>
#include <cmath>

#include "effects/KeptDrawing.h"
#include "foundation/BoPoint.h"
#include "foundation/InterfaceTexts.h"
#include "foundation/TueUtils.h"
#include "platform/Plist.h"
#include "sprites/Sprite.h"
#include "state/Attributes.h"
#include "state/Player.h"
#include "text/Label.h"

namespace {

const char* const kFont = "Helvetica-Bold";
const eng::Color3B kInk(96, 56, 44);
const eng::Color3B kGrid(226, 214, 200);
// The plot area in the panel.
const float kLeft = 92, kRight = 566, kBottom = 500, kTop = 860;
const float kLineWidth = 4;

// A straight stroke from `a` to `b`: a small solid picture stretched and turned.
eng::Sprite* stroke(const eng::Vec2& a, const eng::Vec2& b, float width, const eng::Color3B& colour) {
    eng::Sprite* s = eng::Sprite::create("chart_dot.png");
    const eng::Size size = s->getContentSize();
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Anchored at the middle of its left edge, the picture starts exactly at `a` and also turns
    // around it.
    s->setAnchorPoint(eng::Vec2(0, 0.5f));
    s->setPosition(a);
    // An empty picture would divide by zero here. A stroke shorter than its width is drawn as long
    // as it is wide, so two equal points still leave a dot.
    if (size.width > 0 && size.height > 0)
        s->setScale(std::max(length, width) / size.width, width / size.height);
    // Rotation turns clockwise.
    s->setRotation(-std::atan2(dy, dx) * 180.0f / 3.14159265f);
    s->setColor(colour);
    return s;
}

eng::Label* text(const std::string& t, float size, const eng::Color3B& colour) {
    eng::Label* label = eng::Label::create(t, kFont, size);
    label->setColor(colour);
    return label;
}

}  // namespace

// The order gives the legend its places, three to a row. Each key is also looked up in
// Player::attributeKeys() and forms part of the name of the legend picture, so it must match both.
const GrowthChartLayer::Series GrowthChartLayer::kSeries[12] = {
    {"physical_power", eng::Color3B(208, 64, 60)}, {"iq", eng::Color3B(47, 111, 181)},
    {"force", eng::Color3B(186, 96, 20)},          {"magic", eng::Color3B(123, 79, 176)},
    {"glamour", eng::Color3B(204, 60, 120)},       {"temperament", eng::Color3B(36, 132, 104)},
    {"thoughtfulness", eng::Color3B(150, 122, 0)}, {"sin", eng::Color3B(90, 90, 90)},
    {"tired", eng::Color3B(128, 82, 52)},          {"morality", eng::Color3B(22, 130, 150)},
    {"popularity", eng::Color3B(156, 47, 143)},    {"feel", eng::Color3B(60, 136, 44)},
};

GrowthChartLayer* GrowthChartLayer::create(const GrowthHistory::Months& months) {
    return eng::createObject<GrowthChartLayer>(months);
}

// Rounds up to a full hundred: 230 gives 300, 300 stays 300, 1040 gives 1100 and is cut to 1000.
// No months or only zeros give 100, so pointAt never divides by zero.
int GrowthChartLayer::axisTop(const GrowthHistory::Months& months) {
    int top = 0;
    for (const auto& m : months)
        for (int v : m.values) top = std::max(top, v);
    top = (top + 99) / 100 * 100;
    return std::min(1000, std::max(100, top));
}

bool GrowthChartLayer::init(const GrowthHistory::Months& months) {
    if (!initPanel("bg_chart.png", kPriority, eng::Vec2(576, 956))) return false;
    eng::Sprite* frame = eng::Sprite::create("chart_frame.png");
    frame->setPosition(310, 672);
    panel_->addChild(frame);
    // Hundreds of strokes that stand still while the chart is up: drawn once into a picture.
    chart_ = eng::KeptDrawing::create(panel_->getContentSize());
    panel_->addChild(chart_);

    const int top = axisTop(months);
    addAxes(months, top);
    addLines(months, top);
    addLegend();
    return true;
}

// The first month lies on the left edge and the last on the right; a single month goes to the
// middle, which avoids dividing by count - 1 = 0. Values outside 0..top are held at the border.
// With top 300, a value of 150 gives y = 500 + 360 * 0.5 = 680.
eng::Vec2 GrowthChartLayer::pointAt(size_t index, size_t count, int value, int top) const {
    const float x = count > 1
                        ? kLeft + (kRight - kLeft) * static_cast<float>(index) / static_cast<float>(count - 1)
                        : (kLeft + kRight) / 2;
    const float v = static_cast<float>(std::min(std::max(value, 0), top));
    return eng::Vec2(x, kBottom + (kTop - kBottom) * v / static_cast<float>(top));
}

void GrowthChartLayer::addAxes(const GrowthHistory::Months& months, int top) {
    // Value lines at quarters, labelled on the left.
    for (int q = 0; q <= 4; ++q) {
        const float y = kBottom + (kTop - kBottom) * q / 4.0f;
        chart_->addChild(stroke({kLeft, y}, {kRight, y}, q == 0 ? 3.0f : 1.5f, q == 0 ? kInk : kGrid));
        // The top is a multiple of 100, so the quarters are whole numbers: 300 gives 0, 75, 150,
        // 225 and 300.
        eng::Label* label = text(std::to_string(top * q / 4), 20, kInk);
        label->setAnchorPoint(eng::Vec2(1, 0.5f));
        label->setPosition(kLeft - 8, y);
        chart_->addChild(label);
    }
    chart_->addChild(stroke({kLeft, kBottom}, {kLeft, kTop}, 3.0f, kInk));

    // Ages along the bottom: one mark where each year of age begins, labels kept apart.
    const std::string unit = TueUtils::split(BoPoint::RB(InterfaceTexts::kSlotName), "{AGE}").back();
    // Far enough left that the first mark gets its label whatever its position.
    float lastLabel = -1000;
    for (size_t i = 0; i < months.size(); ++i) {
        if (i > 0 && months[i].age == months[i - 1].age) continue;
        const eng::Vec2 at = pointAt(i, months.size(), 0, top);
        chart_->addChild(stroke({at.x, kBottom - 8}, {at.x, kBottom}, 2.0f, kInk));
        // The mark is already drawn; just the label is dropped. With 121 months a year is about 47
        // wide, so every second full year is labelled.
        if (at.x - lastLabel < 56) continue;
        lastLabel = at.x;
        eng::Label* label = text(std::to_string(months[i].age) + unit, 20, kInk);
        label->setPosition(at.x, kBottom - 24);
        chart_->addChild(label);
    }
    eng::Label* title = text(BoPoint::RB(InterfaceTexts::kAge), 22, kInk);
    title->setAnchorPoint(eng::Vec2(1, 0.5f));
    title->setPosition(kRight, kBottom - 70);
    chart_->addChild(title);
}

void GrowthChartLayer::addLines(const GrowthHistory::Months& months, int top) {
    const StringArray& keys = Player::attributeKeys();
    for (const Series& series : kSeries) {
        // The position in attributeKeys() is also the index into a month's values. An unknown key
        // ends up at keys.size() and its line is left out.
        const size_t k = static_cast<size_t>(std::find(keys.begin(), keys.end(), series.key) - keys.begin());
        if (k >= keys.size()) continue;
        for (size_t i = 0; i < months.size(); ++i) {
            const eng::Vec2 at = pointAt(i, months.size(), months[i].values[k], top);
            // Each month draws the stroke to its successor, so the last one draws nothing. A lone
            // month has no successor and gets a square of 10 by 10 around its point instead.
            if (i + 1 < months.size())
                chart_->addChild(stroke(at, pointAt(i + 1, months.size(), months[i + 1].values[k], top),
                                        kLineWidth, series.colour));
            else if (months.size() == 1)
                chart_->addChild(stroke(at - eng::Vec2(5, 0), at + eng::Vec2(5, 0), 10, series.colour));
        }
    }
}

void GrowthChartLayer::addLegend() {
    const Dict names = Attributes::names();
    for (int i = 0; i < 12; ++i) {
        const Series& series = kSeries[i];
        // Columns are 190 apart and rows 74: entry 4 stands in column 1, row 1, at x 230, y 326.
        const float x = 40.0f + 190 * (i % 3), y = 400.0f - 74 * (i / 3);
        eng::Sprite* icon = eng::Sprite::create(std::string("chart_key_") + series.key + ".png");
        icon->setPosition(x + 20, y);
        chart_->addChild(icon);
        chart_->addChild(stroke({x + 46, y}, {x + 74, y}, 8, series.colour));
        const std::string name = names.value(series.key, series.key);
        eng::Label* label = text(name, 26, kInk);
        label->setAnchorPoint(eng::Vec2(0, 0.5f));
        label->setPosition(x + 82, y);
        chart_->addChild(label);
    }
}
