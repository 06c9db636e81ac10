#pragma once
// A text label in a system font, optionally laid out in a box with alignment and wrapping. Each setter
// lays the text out again (wrapped lines and widths come from the font cache's, so this is cheap) and
// keeps the size; the text is drawn white into a picture, tinted with the node colour, only when the
// picture is first needed after a change (drawn, measured for its ink, asked for), so a label set up by
// several setters is drawn once, and one never shown is never drawn.
#include <string>
#include <vector>

#include "sprites/Sprite.h"
#include "text/TextLayout.h"

namespace eng {

class Label : public Sprite {
  public:
    static Label* create();
    static Label* create(const std::string& text, const std::string& fontName, float fontSize);
    // `box` 0 x 0 is no box; a box of width w and height 0 wraps at w and grows with the text.
    static Label* create(const std::string& text, const std::string& fontName, float fontSize,
                         const Size& box, TextHAlignment hAlign, TextVAlignment vAlign = TextVAlignment::Top);
    bool init() override;
    bool init(const std::string& text, const std::string& fontName, float fontSize, const Size& box,
              TextHAlignment hAlign, TextVAlignment vAlign);

    const char* className() const override { return "Label"; }
    std::string pictureName() const override { return {}; }
    std::string displayedText() const override { return text_; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& name);
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setDimensions(const Size& box);
    const Size& getDimensions() const { return box_; }
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    void setVerticalAlignment(TextVAlignment align);

    // The lines of the last layout and how often the text was drawn into its picture (tests).
    const std::vector<std::string>& lines() const { return lines_; }
    // Where the laid-out lines fall in the node's space (design units), before the box cuts them: wider
    // or taller than the content size when the box is too small for the text.
    Rect textRect() const { return textRect_; }
    int renderCount() const { return renders_; }

  protected:
    void preparePicture() const override;

  private:
    // Wraps and measures the text, sets the size and marks the picture stale.
    void layOut();
    void drawPicture();
    Size laidOutSize() const;

    std::string text_;
    std::string fontName_ = "Helvetica";
    float fontSize_ = 24;
    Size box_;
    TextHAlignment hAlign_ = TextHAlignment::Left;
    TextVAlignment vAlign_ = TextVAlignment::Top;
    std::vector<std::string> lines_;
    Rect textRect_;
    int renders_ = 0;
    bool ready_ = false;
    bool stale_ = false;  // the picture does not show the last layout yet
    float density_ = 1;   // picture pixels a design unit, of the last layout
    int pictureW_ = 0, pictureH_ = 0, textH_ = 0;
};

}  // namespace eng
