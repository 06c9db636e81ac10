// Driver goto targets of the festival screens, the mini-games, the endings and the album.
// "festival-N" opens festival N (1 new year, 2 spring festival, 3 autumn) as the hub's banner would.
// With --seed the wheel's slow-down is drawn from that seed, so a scenario lands where it did before.
#include <memory>

#include "base/Random.h"
#include "driver/DriverHooks.h"
#include "driver/SetupCommands.h"
#include "foundation/ScreenNames.h"
#include "foundation/ScreenRouter.h"
#include "screens/outings/Gameturntable.h"
#include "state/GameState.h"

void seedWheel() {
    if (!DriverSettings::seedGiven) return;
    auto engine = std::make_shared<eng::Random>(DriverSettings::seed);
    Gameturntable::setRandomSource([engine] { return static_cast<unsigned>(engine->next32()); });
}

namespace {

eng::Scene* festival(int id) {
    seedWheel();
    GameState::hub().holidayId = id;
    return ScreenRouter::instance().scene(screen::kFestival);
}

const bool added = [] {
    SetupCommands::addGotoTarget("festival-1", "the new-year festival", [] { return festival(1); });
    SetupCommands::addGotoTarget("festival-2", "the spring festival", [] { return festival(2); });
    SetupCommands::addGotoTarget("festival-3", "the autumn festival and its competitions",
                                 [] { return festival(3); });
    SetupCommands::addGotoTarget("wheel", "the lucky wheel (as paid for)", [] {
        seedWheel();
        return ScreenRouter::instance().scene(screen::kWheel);
    });
    SetupCommands::addGotoTarget("cards", "the card game (as paid for)",
                                 SetupCommands::routed(screen::kCards));
    SetupCommands::addGotoTarget("endings", "the ending screen", SetupCommands::routed(screen::kEndings));
    SetupCommands::addGotoTarget("album", "the photo album", SetupCommands::routed(screen::kAlbum));
    return true;
}();

}  // namespace
