#pragma once
// Whether a script's pictures show the places its words name. A table of place words says which
// backgrounds may show each place: a scene row's place caption must be shown by its own picture, and a
// narrated line that sets the scene in a place (outside quotes and letters) must be shown by the
// background on screen at that line (the script's last scene row before it, else the background of
// the screen that raises it).
#include <map>
#include <set>
#include <string>
#include <vector>

namespace eng {
class PlistValue;
}

class ScenePlaces {
  public:
    using Row = std::vector<std::string>;

    // `table`: {"captions": {WORD: "bg_3 bg_16"}, "narration": {WORD: "..."}}; a background is named
    // as its picture without the extension ("bg_3"), or as a screen's own name ("hub").
    explicit ScenePlaces(const eng::PlistValue& table);

    // The problems of script `id` shown first over `raisedOver` (empty when unknown: lines before the
    // script's first scene row are then not checked).
    std::vector<std::string> check(const std::string& id, const std::vector<Row>& rows,
                                   const std::string& raisedOver) const;

  private:
    using Table = std::map<std::string, std::set<std::string>>;
    static Table read(const eng::PlistValue& words);
    // The text outside 「」, “” and 『』.
    static std::string unquoted(const std::string& text);

    Table captions_;
    Table narration_;
};
