/*
 * Compares the place words in a script's captions and narration with the background shown at that
 * moment. The constructor turns the two word lists of the table into sets of background names, and
 * check walks the rows once in file order, carrying the current background along. Scene rows
 * change that background and are tested by their caption, narrated rows are tested against it, and
 * a story picture sets it aside until the picture goes. Jumps between rows are not followed.
 */
#include "ScenePlaces.h"

#include <sstream>

#include "platform/Plist.h"

ScenePlaces::ScenePlaces(const eng::PlistValue& table)
    : captions_(read(table.get("captions"))), narration_(read(table.get("narration"))) {}

// A value such as "bg_3 bg_16" is cut at white space into a set. A word with a blank value gets no
// entry, so it is never looked for.
ScenePlaces::Table ScenePlaces::read(const eng::PlistValue& words) {
    Table out;
    for (const std::string& word : words.keys()) {
        std::istringstream in(words.get(word).asString());
        std::string background;
        while (in >> background) out[word].insert(background);
    }
    return out;
}

// For example, a「b」c gives ac. An opening mark without its closing one drops the rest of the text.
std::string ScenePlaces::unquoted(const std::string& text) {
    static const std::pair<const char*, const char*> kQuotes[] = {{"「", "」"}, {"“", "”"}, {"『", "』"}};
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        size_t open = std::string::npos;
        const char* close = nullptr;
        size_t openLength = 0;
        for (const auto& [o, c] : kQuotes) {
            const size_t found = text.find(o, at);
            // npos is the largest size_t, so a mark that is not found never wins and the earliest
            // opening mark of the three is kept along with its own closing mark.
            if (found < open) {
                open = found;
                close = c;
                openLength = std::char_traits<char>::length(o);
            }
        }
        if (open == std::string::npos) {
            out += text.substr(at);
            break;
        }
        out += text.substr(at, open - at);
        const size_t end = text.find(close, open + openLength);
        if (end == std::string::npos) break;  // a letter runs to the end of the line
        at = end + std::char_traits<char>::length(close);
    }
    return out;
}

std::vector<std::string> ScenePlaces::check(const std::string& id, const std::vector<Row>& rows,
                                            const std::string& raisedOver) const {
    std::vector<std::string> problems;
    auto list = [](const std::set<std::string>& backgrounds) {
        std::string text;
        for (const std::string& b : backgrounds) text += (text.empty() ? "" : " or ") + b;
        return text;
    };
    std::string shown = raisedOver;
    std::string underPicture;  // the background while a story picture covers it
    bool pictureShown = false;
    for (const Row& row : rows) {
        if (row.size() < 2) continue;
        const std::string& kind = row[1];
        const std::string where = id + ".csv row " + row[0];
        // A story picture shows its own scene: the lines over it are not the background's.
        if (kind == "cgin" && !pictureShown) {
            pictureShown = true;
            underPicture = shown;
            // An empty background switches the narration test off while the picture is up. A scene
            // row met meanwhile goes to underPicture and counts once the picture is gone.
            shown.clear();
            continue;
        }
        if (kind == "cgout" && pictureShown) {
            pictureShown = false;
            shown = underPicture;
            continue;
        }
        if (kind == "scene" && row.size() > 4) {
            const std::string background = "bg_" + row[4];
            (pictureShown ? underPicture : shown) = background;
            // A row without a sixth cell has no caption and so matches no word.
            const std::string caption = row.size() > 5 ? row[5] : "";
            for (const auto& [word, backgrounds] : captions_)
                if (caption.find(word) != std::string::npos && !backgrounds.count(background))
                    problems.push_back(where + ": the scene is captioned " + caption + " over " + background +
                                       ", which does not show " + word + " (shown by " + list(backgrounds) + ")");
            continue;
        }
        // A spoken line by any speaker but aside is not narration and is left alone.
        const bool narrated = (kind == "say" && row.size() > 5 && row[4] == "aside") || kind == "word";
        if (!narrated || shown.empty()) continue;
        // The text is taken from the last cell, and quoted speech is removed because a place named
        // in it need not be where the scene is.
        const std::string text = unquoted(row.back());
        for (const auto& [word, backgrounds] : narration_)
            if (text.find(word) != std::string::npos && !backgrounds.count(shown))
                problems.push_back(where + ": the narration sets the scene at " + word + " over " + shown +
                                   " (shown by " + list(backgrounds) + ")");
    }
    return problems;
}
