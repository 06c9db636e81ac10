// The driver's `expect-fits TABLE PLACE COURSE +A|B|-A|B`: which rows of an event table fit the player
// record now, as the game's search sees them (the scan stops at a row whose num is 0).
#include <algorithm>
#include <cstdlib>

#include "app/GameManager.h"
#include "driver/Driver.h"
#include "driver/DriverHooks.h"
#include "foundation/TueUtils.h"
#include "state/Catalog.h"
#include "state/EventConditions.h"

namespace {

CommandResult expectFits(Driver&, const std::vector<std::string>& args) {
    const char* usage = "usage: expect-fits workbook|goout|celebration PLACE COURSE +A|B or -A|B";
    // The last argument needs a sign and at least one character after it, so the list split below
    // is never empty text.
    if (args.size() != 4 || args[3].size() < 2 || (args[3][0] != '+' && args[3][0] != '-'))
        return CommandResult::error(usage);
    GameManager* gm = GameManager::shareGameManager();
    // An unknown table name leaves the pointer null, which gives the usage error below rather than
    // a failed expectation.
    const std::vector<Dict>* table = args[0] == "workbook"      ? &Catalog::shared().workbookTable
                                     : args[0] == "goout"       ? &Catalog::shared().gooutTable
                                     : args[0] == "celebration" ? &Catalog::shared().celebrationTable
                                                                : nullptr;
    if (!table) return CommandResult::error(usage);
    // atoi turns text that isn't a number into 0 without an error.
    const int place = std::atoi(args[1].c_str());
    const int course = std::atoi(args[2].c_str());
    StringArray fitting;
    for (const Dict& row : *table) {
        const int num = TueUtils::toInt(row.value("num"));
        // Rows after the first num of 0 are never tested, even if they would fit.
        if (num == 0) break;
        if (EventConditions::rowFits(row, *gm->player, place, course)) fitting.push_back(std::to_string(num));
    }
    std::string shown;
    for (const std::string& id : fitting) shown += (shown.empty() ? "" : ",") + id;
    if (shown.empty()) shown = "none";
    const bool wantFit = args[3][0] == '+';
    // True as soon as one listed id fits. If rows 3 and 7 fit, "+7|9" passes because of 7, "-7|9"
    // fails for the same reason, and "-9" passes. Ids are compared as text, so "07" doesn't match
    // 7.
    bool anyFits = false;
    for (const std::string& id : TueUtils::split(args[3].substr(1), "|"))
        anyFits = anyFits || std::find(fitting.begin(), fitting.end(), id) != fitting.end();
    if (anyFits != wantFit)
        return CommandResult::failed("expect-fits " + args[3] + ": the rows that fit are " + shown);
    // The success line lists the fitting rows too, so a passing run still shows which other rows
    // fit.
    return CommandResult::ok("ok expect-fits " + args[3] + " (fitting: " + shown + ")");
}

const bool registered = DriverCommands::add(
    "expect-fits", "TABLE PLACE COURSE +A|B|-A|B",
    "fail unless a row of event A or B of TABLE (workbook, goout, celebration) fits the player\n"
    "                           record at PLACE after a block of COURSE (+), or none of them does (-)",
    &expectFits);

}  // namespace
