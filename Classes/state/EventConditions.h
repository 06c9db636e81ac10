#pragma once
// The condition search over the event tables: which story event fits the player record now.
//
// Each table row is one candidate event ("num") with condition cells; a row fits when every non-empty
// condition cell passes. Among several fitting rows "priority" decides: 1 joins a random pool, above 9
// is never chosen, anything else is a fixed choice (the last such row wins) used when the pool is empty.
//
// Cells: attributes and favour keys are bounds (v at least v, -v at most v); "task" events all seen,
// "never" none seen, "only" the row's own event not seen yet; "date" years|months|days; "bg" the place;
// "class"/"work" the course just played with "classnum"/"worknum" blocks of it; "age" her age group
// among a "|" list (1: 12–13, 2: 14–15, 3: 16–18); "course" a "|" list of courses whose blocks together
// hold the bound "coursenum" (1 when empty); "flag" month or world flags, all held; "lovetop" the
// favourite person.
#include <string>
#include <vector>

#include "data/OrderedDict.h"

class Player;

class EventConditions {
  public:
    // The event id of the row that fits (0 for none). The scan stops at the first row whose "num" is 0.
    static int search(const std::vector<Dict>& rows, const Player& player, int place, int course);

    // Whether one row fits; `need` and `have` receive the counts of conditions met and tested.
    static bool rowFits(const Dict& row, const Player& player, int place, int course, int* need = nullptr,
                        int* have = nullptr);

    // Whether the row of event `id` is a fixed choice (a priority other than 1): a scene that fills a
    // block when nothing of the random pool fits, and gives way to a promotion's scene.
    static bool isFixedChoice(const std::vector<Dict>& rows, int id);

    // The choice among fitting rows (in table order): see the header comment.
    static int choose(const std::vector<const Dict*>& fitting);

    // The favourite person: the greatest favour above 0, the earliest key among equals; "" for none.
    static std::string topPerson(const Dict& favour);
};
