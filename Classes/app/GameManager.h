#pragma once
// The game controller: sets the game up (the player record, the sound player, the tables, the host
// bridge's share bookkeeping) and tells the router what each screen name builds. The player is
// GameState's, the sound player GameAudio's, the tables the Catalog's. Created on first use
// (shareGameManager), never destroyed.
#include "foundation/GameAudio.h"
#include "scene/Node.h"
#include "state/Player.h"

// It is a node only to serve as the target of engine callbacks; it is never added to a scene.
class GameManager : public eng::Node {
  public:
    static GameManager* shareGameManager();

    // Has the player built (which loads the world), then the sound player and the tables, and hangs the
    // share bookkeeping on the host bridge.
    GameManager();
    ~GameManager() override;

    // Tells the router what each screen name builds (GameManagerRoutes.cpp; done at start-up).
    static void registerScreens();

    eng::Ptr<Player> player;
    eng::Ptr<GameAudio> audio;
};
