#pragma once
// The month being planned and run (not saved): the course of each ten-day block, the course of the
// block running now, the changes summed over the month for its report, and the attribute difference
// of the last outfit change.
#include <string>

#include "data/OrderedDict.h"

struct MonthPlan {
    OrderedDict<int, std::string> schedule;  // block 0..2 to course id
    int currentCourse = 0;                   // 0 between blocks
    Dict monthChanges;                       // in the order of the last change
    Dict clothesDelta;
};
