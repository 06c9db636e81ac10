#pragma once
// The layout and staging checks behind the driver's `audit`: what a player would take for unfinished on
// the frame on stage. Each finding is one line of text.
//
// - a visible button, picture or text partly outside the design area (wholly outside is parked);
// - a text cut by its box, or running out of the plate it sits on;
// - two visible texts overlapping;
// - a text with contrast under 3:1 against the pixels drawn behind it;
// - a text partly drawn over by a picture drawn after it (a building's outline through a place name);
// - a one-line text off the middle of the plate it sits on;
// - a text line starting with closing punctuation or ending with opening punctuation;
// - a name plate with no name on it;
// - the same character standing on stage twice.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/Types.h"

namespace eng {
class Node;
}

class StageAudit {
  public:
    // The frame in design-area pixels: one pixel a design unit, row 0 at the top.
    struct Pixels {
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
        eng::Color3B at(int x, int y) const {
            const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            return {p[0], p[1], p[2]};
        }
    };
    // Draws the stage with the `hidden` nodes left out.
    using Render = std::function<Pixels(const std::vector<eng::Node*>& hidden)>;

    static constexpr double kMinContrast = 3.0;

    // `roots`: the trees on stage; `design`: the design area; `render`: null skips the contrast check.
    StageAudit(std::vector<eng::Node*> roots, const eng::Size& design, Render render);
    std::vector<std::string> findings();

    // Contrast ratio of two colours by their relative luminance, 1 (same) to 21 (black on white).
    static double contrast(const eng::Color3B& a, const eng::Color3B& b);
    // The median contrast between a text and what is behind it: `with` and `without` are the frame
    // drawn with and without the text, `area` the text's place in pixels (x, y from the top left).
    // 1 when nothing of the text shows.
    static double textContrast(const Pixels& with, const Pixels& without, const eng::Rect& area);
    // The pixels of `area` where the text shows: those `with` and `without` it differ much at, as
    // textContrast counts them.
    static std::vector<bool> textInk(const Pixels& with, const Pixels& without, const eng::Rect& area);

  private:
    enum class Kind { Button, Picture, Text, Figure };
    struct Element {
        eng::Node* node = nullptr;
        Kind kind = Kind::Picture;
        eng::Rect rect;  // what is drawn, in the design area, after clipping by scroll views
        size_t order = 0;
        bool covered = false;  // a text drawn over by something else, so nothing of it shows
        double contrast = 21;  // a text's, against what is drawn behind it
        eng::Rect ink;         // a text's drawn pixels, in the design area (its rect when not drawn)
        const Element* overdrawnBy = nullptr;  // the later picture drawn over much of a text
        size_t overdrawn = 0, inkPixels = 0;
    };

    void collect();
    void checkOutside();
    void checkTexts();
    void checkOverlaps();
    void measureTexts();
    void checkContrast();
    void measureOverdraw(Element& text, const Pixels& with);
    eng::Rect inkRect(const Pixels& with, const Pixels& without, const eng::Rect& pixels) const;
    void checkOverdraw();
    void checkCentring(const Element& text, const Element& plate);
    void checkNamePlates();
    void checkFigures();

    std::string describe(const Element& e) const;
    void report(const std::string& line) { findings_.push_back(line); }

    std::vector<eng::Node*> roots_;
    eng::Rect design_;
    Render render_;
    std::vector<Element> elements_;
    std::vector<std::string> findings_;
};
