#pragma once
// The game controller: owns the player record, the sound player, the host bridge and the game tables,
// keeps the month plan and the month's totals, and routes between scenes. Created on first use
// (shareGameManager) and never destroyed.
#include <map>
#include <string>
#include <vector>

#include "data/OrderedDict.h"
#include "foundation/GameAudio.h"
#include "scene/Node.h"
#include "state/EventVariants.h"
#include "state/Player.h"

namespace eng {
class Action;
}  // namespace eng
class MenuItemSpriteScaleScroll;
class PlayerSprite;
class Quorin_android;

// It is a node only to serve as the target of engine callbacks; it is never added to a scene.
class GameManager : public eng::Node {
  public:
    static GameManager* shareGameManager();

    // Builds the player (which loads the world), the sound player, the tables, then the host bridge.
    GameManager();
    ~GameManager() override;

    // Tells the router what each screen name builds (GameManagerRoutes.cpp; done at start-up).
    static void registerScreens();
    // Routing (by `sceneRoute`).
    void goScene();
    // Next month: saves, and after month 12 of year 6 leaves for the endings.
    void moveToNextMonth();
    // Starts an event overlay on `layer` and records the event as seen.
    void addEvent(eng::Node* layer, int eventId, int zOrder);
    void addEvent(eng::Node* layer, int eventId, PlayerSprite* figure, int zOrder);
    void toggleSounds();
    void toggleMenuTouchFrom(eng::Node* node, bool enabled);
    void actionCallF1(eng::Node* sprite);

    // Events and rewards shown.
    // The event a course list ("DailyEvent", "EndEvent"...) names for `course`, a variant drawn that is
    // not the one this list gave last for it; `fallback` when the list names none.
    int courseListEvent(const std::string& list, const std::string& course, int fallback = 0);
    // A variant of `entry` ("a|b|c") for the list `key`, drawn as EventVariants does; 0 for none.
    int drawVariant(const std::string& key, const std::string& entry);
    // The script that plays event `eventId`: a variant its EventVariants.plist entry names, else its own.
    int scriptFor(int eventId);
    // What the playthrough under way has drawn and played (started over for each playthrough).
    EventVariants& variants();
    std::vector<eng::Action*> getAction(const Dict& reward, eng::Node* node, bool showCoins);

    eng::Ptr<Player> player;
    Quorin_android* hostBridge = nullptr;
    unsigned char settingsOpen = 0;
    eng::Ptr<GameAudio> audio;
    int storeTab = 1;
    int outingPlace = 0;
    int currentCourse = 0;
    int outingSteps = 0;
    int sceneRoute = 0;
    int storeFromEvent = 0;
    int holidayId = 0;
    unsigned char wheelFlag = 0;
    unsigned char missionReady = 0;
    unsigned char firstMainEntry = 1;
    unsigned char fadeToMain = 0;
    unsigned char wardrobeReturn = 0;
    float figureScale = 1.0f;
    unsigned char replayEnding = 0;
    OrderedDict<int, std::string> schedule;  // block 0..2 to course id
    Dict monthChanges;
    Dict clothesDelta;
    unsigned char scrollItemsEnabled = 1;
    MenuItemSpriteScaleScroll* pressedScrollItem = nullptr;
    std::vector<StringArray> eventRows;  // cells of each row of the script playing

  private:
    EventVariants variants_;
    int variantsStamp_ = -1;  // the playthroughStamp `variants_` belongs to
};
