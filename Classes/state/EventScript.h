#pragma once
// An event script "<id>.csv": one row per line, cells cut at ",". Cell 1 is the command, cell 2 the
// 1-based row to jump to after the row (0: the next row), cells 4..8 the arguments.
#include <string>
#include <vector>

#include "data/OrderedDict.h"

class EventScript {
  public:
    using Row = StringArray;

    // Reads "<eventId>.csv" into rows; false (rows empty) when the file is missing or unreadable.
    static bool load(int eventId, std::vector<Row>& rows);
    // The rows of a script text already deciphered (tests, tools).
    static std::vector<Row> parse(const StringArray& lines);

    // Cell i of a row, "" when the row is shorter.
    static std::string cell(const Row& row, size_t i);
    static std::string command(const Row& row) { return cell(row, 1); }
    static std::string argument(const Row& row, size_t n) { return cell(row, 4 + n); }
    // The 1-based jump of a row, 0 for none.
    static int jump(const Row& row);

    // The text split into UTF-8 characters. A byte that does not start a well-formed sequence is a
    // character of its own, so no text is lost or cut inside a character.
    static StringArray utf8Characters(const std::string& text);
    // A narration line cut into pieces of at most `perPiece` characters (one piece for an empty line);
    // a piece neither starts with closing punctuation nor ends with opening punctuation.
    static StringArray narrationPieces(const std::string& line, size_t perPiece = 15);
    // The most characters a "say" or "word" text shows; a longer one (a damaged or foreign pack) is cut
    // to it with a log line naming the script and row.
    static constexpr size_t kLongestText = 4000;
    static std::string cutLongText(const std::string& text, int scriptId, int row);

    // "$myname" and "$kidname" replaced by the call name and the child's name.
    static std::string fillNames(const std::string& text, const std::string& callName,
                                 const std::string& kidName);
};
