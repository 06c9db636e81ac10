/*
 * Moves the session's gamePaid into the player's coins and zeroes it before the save, so that a
 * second call adds nothing.
 */
#include "screens/outings/PaidGameExit.h"

#include "foundation/GameAudio.h"
#include "foundation/ScreenNames.h"
#include "foundation/ScreenRouter.h"
#include "state/GameState.h"
#include "state/Player.h"

namespace PaidGameExit {

void refundAndGoHome(Player& player) {
    GameAudio::shared().playEffect(31);
    player.coins += GameState::outing().gamePaid;
    GameState::outing().gamePaid = 0;
    player.saveProfile();
    ScreenRouter::instance().show(screen::kHub);
}

}  // namespace PaidGameExit
