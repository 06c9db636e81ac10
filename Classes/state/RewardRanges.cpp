/*
 * Turns raw reward cells into text for display, without drawing or applying a value. rangeOf reads
 * a cell into an ordered pair, signedRange prints such a pair, and money and effects combine the
 * two for the coins cell and for the attributes of a row.
 */
#include "state/RewardRanges.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "state/Attributes.h"

namespace RewardRanges {

namespace {

// A whole number from table text, within what a card can show; 0 for text that is not one.
int numberOf(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(begin, &end, 10);
    // A text with digits in front still counts: "12x" reads as 12. The clamp leaves money room to
    // multiply by a rate of up to 2147 within int.
    if (end == begin || errno == ERANGE) return 0;
    return static_cast<int>(std::clamp(value, -1000000L, 1000000L));
}

std::string size(int value) {
    return std::to_string(value < 0 ? -value : value);
}

std::string sign(int value) {
    return value < 0 ? "\u2212" : value > 0 ? "+" : "";
}

}  // namespace

std::pair<int, int> rangeOf(const std::string& cell) {
    const std::size_t bar = cell.find('|');
    if (bar == std::string::npos) {
        const int value = numberOf(cell);
        return {value, value};
    }
    const int a = numberOf(cell.substr(0, bar));
    const int b = numberOf(cell.substr(bar + 1));
    return {std::min(a, b), std::max(a, b)};
}

std::string signedRange(int low, int high) {
    if (low > high) std::swap(low, high);
    if (low == high) return low == 0 ? "0" : sign(low) + size(low);
    if (low > 0) return "+" + size(low) + "~" + size(high);
    if (high < 0) return "\u2212" + size(high) + "~" + size(low);
    // Reached only when the ends differ in sign or one of them is 0, so each end carries its own
    // sign and 0 carries none.
    return sign(low) + size(low) + "~" + sign(high) + size(high);
}

std::string money(const Dict& row, int rate) {
    // Pay is multiplied by the rate as the month applies it; costs are not.
    auto paid = [rate](int v) { return v > 0 ? v * std::max(rate, 1) : v; };
    // Only a gain grows: at rate 2, "-5|8" becomes -5 and 16, shown as "−5~+16". A rate below 1
    // counts as 1.
    const auto [low, high] = rangeOf(row.value("coins"));
    return signedRange(paid(low), paid(high));
}

std::vector<std::string> effects(const Dict& row) {
    std::vector<std::string> lines;
    for (const std::string& key : Attributes::displayOrder()) {
        if (key == "coins" || !row.contains(key)) continue;
        const auto [low, high] = rangeOf(row.value(key));
        if (low == 0 && high == 0) continue;
        lines.push_back(Attributes::nameOf(key) + signedRange(low, high));
    }
    return lines;
}

}  // namespace RewardRanges
