#pragma once
// Breaking text into lines that fit a width: at spaces between Latin words, between any two Chinese
// characters, and at "\n". Closing punctuation stays with the character before it, opening punctuation
// with the character after it, so no line starts with "。" or ends with "「". Words given to
// setKeepTogether are not broken inside either (unless one alone is wider than the line).
#include <functional>
#include <string>
#include <vector>

namespace eng {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class TextLayout {
  public:
    // Width in pixels of a piece of text.
    using Measure = std::function<int(const std::string& utf8)>;

    // maxWidth <= 0 breaks at "\n" only. Trailing spaces of a broken line are dropped.
    static std::vector<std::string> wrap(const std::string& utf8, int maxWidth, const Measure& measure);

    // Decodes one code point at `pos` (advancing it); invalid bytes read as U+FFFD, one byte each.
    static unsigned decode(const std::string& utf8, size_t& pos);
    // Number of code points.
    static size_t length(const std::string& utf8);
    // The first `count` code points.
    static std::string prefix(const std::string& utf8, size_t count);
    // The text without its last code point.
    static std::string dropLast(const std::string& utf8);
    static bool isWide(unsigned codePoint);
    static bool isClosingPunctuation(unsigned codePoint);
    static bool isOpeningPunctuation(unsigned codePoint);
    // Whether a laid-out line breaks the rules above: it starts with closing punctuation or ends with
    // opening punctuation.
    static bool breaksLineRules(const std::string& line);

    // Words that a line may not break inside, for every layout from now on (an empty list clears them).
    static void setKeepTogether(const std::vector<std::string>& words);
    // Whether a break before byte `pos` of `text` falls inside a kept-together word. Words are found
    // from the left, the longest at each place, as wrap finds them.
    static bool splitsWord(const std::string& text, size_t pos);
    // The kept-together word the break before byte `pos` of `text` splits, or "".
    static std::string wordSplitAt(const std::string& text, size_t pos);
    // The kept-together words of `text` as [start, end) byte ranges, found as splitsWord finds them: for
    // a caller that asks about many places of one text (one pass instead of one a place).
    static std::vector<std::pair<size_t, size_t>> keptWordSpans(const std::string& text);
};

}  // namespace eng
