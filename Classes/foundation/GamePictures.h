#pragma once
// The pictures the game asks for by name, in one table: the start-up check of the content pack, the
// content linter and the test that scans the game's sources all read it.
#include <string>
#include <utility>
#include <vector>

struct GamePicture {
    const char* name;     // a file name, or a pattern: %d stands for a number, %s for a word
    const char* numbers;  // the numbers of a %d pattern ("1-13", "0-8,18"); "" when the data files give them
    const char* shownBy;  // what shows it, for reports
};

class GamePictures {
  public:
    static const std::vector<GamePicture>& table();
    // "1-3,7" -> {1, 2, 3, 7}; false for anything else (empty text, a part that is not a number or a
    // rising range).
    static bool parseNumbers(const std::string& text, std::vector<int>& out);
    // Every name the table fixes, with what shows it: the plain names and the numbered patterns spelled
    // out (patterns whose numbers come from the data files are left to whoever reads those).
    static std::vector<std::pair<std::string, std::string>> names();
    // Logs "missing picture NAME" once for each of names() that the content pack holds neither as a file
    // nor as a frame of one of its sheets; returns how many are missing.
    static int checkPack();
    // The number N of the background bg_N.jpg a course's blocks play over (its events too), 0 for none.
    static int courseBackground(int courseId);
};
