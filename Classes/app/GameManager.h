#pragma once
// The game controller: sets the game up (the player record, the sound player, the tables, the host
// bridge's share bookkeeping), starts event overlays and routes between scenes. The player is
// GameState's, the sound player GameAudio's, the tables the Catalog's. Created on first use
// (shareGameManager), never destroyed.
#include "foundation/GameAudio.h"
#include "scene/Node.h"
#include "state/Player.h"

class PlayerSprite;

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
    // Next month: saves, and after month 12 of year 6 leaves for the endings.
    void moveToNextMonth();
    // Starts an event overlay on `layer` and records the event as seen.
    void addEvent(eng::Node* layer, int eventId, int zOrder);
    void addEvent(eng::Node* layer, int eventId, PlayerSprite* figure, int zOrder);

    eng::Ptr<Player> player;
    eng::Ptr<GameAudio> audio;
    unsigned char fadeToMain = 0;
};
