#pragma once

class Player;

// Leaving a paid outing game before playing it: the price comes back, the record is saved, and the
// player goes home.
namespace PaidGameExit {
void refundAndGoHome(Player& player);
}
