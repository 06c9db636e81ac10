#pragma once
// Text helpers over strings and arrays of strings. Their edge behaviour (empty pieces kept,
// first-occurrence removal) is relied on by the data readers and the naming screens.
#include <string>
#include <vector>

class TueUtils {
  public:
    // Cuts `text` at every occurrence of `separator`. Empty pieces stay; a text without the separator
    // (or an empty separator) gives the whole text; an empty text gives one empty piece.
    static std::vector<std::string> split(const std::string& text, const std::string& separator);

    // Replaces every occurrence of `pattern` in `source` by `replacement`, left to right, without
    // overlaps. Note the order: source, replacement, pattern. An empty pattern changes nothing.
    static std::string m_replace(const std::string& source, const std::string& replacement,
                                 const std::string& pattern);

    // Removes the first occurrence of each of the characters ~`%*-+=|[]{},/@$^&><. and space.
    static std::string splitandDelete(const std::string& text);

    // The whole number `text` starts with (leading spaces and a sign allowed, as strtol reads it),
    // held to the int range; 0 when it starts with none. Numbers in the tables and saves are text.
    static int toInt(const std::string& text);

    // True when some element equals `text` exactly (case-sensitive, whole text).
    static bool containsString(const std::vector<std::string>& array, const std::string& text);

    // The texts up to the terminating nullptr, in order. A nullptr first text gives an empty array.
    static std::vector<std::string> arrayWithObjects(const char* first, ...);

    // Writes each element to the log.
    static void logStringOfArray(const std::vector<std::string>& array);

    // An item's picture name: `format` with its one "%s", "%i" or "%d" replaced by `id`.
    static std::string pictureFor(const std::string& format, const std::string& id);
};
