#pragma once
// Environment-driven fault hooks of the preference store (see StoreFaultHooks.cpp).

// Right after the store opened.
void installStoreFaultHooks();
// Once the game is built: the trace then records the player record too.
void storeFaultHooksGameReady();
