#include "state/MonthEnd.h"

#include <algorithm>

#include "foundation/ScreenNames.h"
#include "foundation/ScreenRouter.h"
#include "platform/UserDefault.h"
#include "state/GameState.h"
#include "state/GrowthHistory.h"
#include "state/MonthOpening.h"
#include "state/Player.h"

void MonthEnd::moveToNextMonth() {
    Player& player = GameState::player();
    player.monthFlags.clear();
    player.day = 1;
    bool finished = false;
    if (player.month > 11) {
        player.month = 1;
        // Year 7 is the finished game; no year goes past it.
        player.year = std::min(player.year, 6) + 1;
        finished = player.year > 6;
    } else {
        player.month = std::max(player.month, 0) + 1;
    }
    {
        // The month's record of the growth chart and the next month's opening go with the save, in one
        // transaction.
        eng::UserDefault::Batch batch;
        GrowthHistory::noteMonthEnd(player);
        MonthOpening::begin(player);
        player.saveProfile();
    }
    // The month's end as saved is the copy a damaged store falls back to.
    if (!eng::UserDefault::instance().lastWriteFailed()) eng::UserDefault::instance().keepLastGoodCopy();
    ScreenRouter::instance().show(finished ? screen::kEndings : screen::kHub);
}
