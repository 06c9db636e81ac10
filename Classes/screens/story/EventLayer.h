#pragma once
// Plays one story event: the script "<id>.csv", row by row (backgrounds, music, figures walking in and
// out, dialogue in a bubble, rolling narration, story pictures, rewards, questions that branch).
//
// As an overlay (newLayer) it is added to a screen, swallows every touch while it plays and, on "fin",
// tells that screen onEventFin(this) and removes itself. As a scene of its own (sceneWithID) it goes on
// "fin" to the screen it was given, or back to the scene underneath.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/OrderedDict.h"
#include "foundation/ScreenRouter.h"
#include "screens/story/BacklogLayer.h"
#include "ui/EventOverlay.h"

namespace eng {
class FiniteTimeAction;
class Label;
class LayerColor;
class Menu;
class MenuItem;
class MenuItemSprite;
class PlistValue;
class Scale9Sprite;
class Scene;
class Sprite;
}  // namespace eng
class Player;
class PlayerSprite;

class EventLayer : public EventOverlay {
  public:
    using Row = StringArray;

    // An overlay with an optional figure at the centre position and an optional background.
    static EventLayer* newLayer(int eventId, PlayerSprite* figure, eng::Sprite* background);
    // A scene holding the event in scene mode; at its end the router shows `then` (through `fade`), or
    // with no `then` goes back to the scene underneath.
    static eng::Scene* sceneWithID(int eventId, const std::string& then = "", RouteFade fade = {});

    using BOLayer::init;
    bool init(int eventId, bool sceneMode, PlayerSprite* figure, eng::Sprite* background);
    ~EventLayer() override;
    const char* className() const override { return "EventLayer"; }

    // Runs the next row: the current row's jump when it has one, else the following row.
    void nextEvent();

    // The event swallows every touch at its priority; its own buttons sit above it. A tap that no button
    // took moves a line or the narration on, as a tap on the bubble would.
    bool touchBegan(eng::Touch* touch) override;
    void touchEnded(eng::Touch* touch) override;
    void keyBackClicked() override;
    void onEnter() override;

    // The node a player would tap now to move the event on (the bubble, the narration cover or an
    // option of the question; `option` picks among the visible options, wrapping), or nullptr while the
    // event is busy on its own.
    eng::Node* nodeToAnswer(int option = 0) const;
    // The number of options a question offers now (0 when no question is up).
    int optionCount() const;

    // The events currently playing, oldest first (driver, tests).
    static const std::vector<EventLayer*>& playing();

    // Space or Enter: moves the topmost event on as a tap on its bubble or narration would (not a
    // question's options). False when no event could take it.
    static bool advanceByKey();
    // The auto (A key, X button) or skip (S key, Y button) key: toggles the mode on the topmost event
    // as its button would, when that button is shown. False when no event shows it.
    static bool toggleByKey(bool skip);
    // Some event on stage is still playing (not finished).
    static bool anyPlaying();
    // The options of the question the topmost event asks now, when it asks one.
    static eng::Menu* question();
    // Moves this event's line or narration on; false when it shows neither (a question, a picture, the
    // backlog up).
    bool advanceLine();

    // The lines said and narrated so far in this event, for the backlog.
    using LogLine = BacklogLine;
    const std::vector<LogLine>& backlog() const { return backlog_; }
    void showBacklog(eng::Ref* sender = nullptr);
    // Auto and skip: session-wide modes, at most one on at a time.
    static bool autoMode();
    static bool skipMode();
    void toggleAuto(eng::Ref* sender = nullptr);
    void toggleSkip(eng::Ref* sender = nullptr);
    // Whether the row running now was read before this event started (in any playthrough).
    bool rowReadBefore() const;
    // Whether skip may run through the line shown now: read before, or the setting lets it skip unread
    // lines too.
    bool maySkipLine() const;
    // A short notice over the bubble that fades by itself (the text shown last, for tests).
    void showNotice(const std::string& text);
    const std::string& lastNotice() const { return lastNotice_; }

    // Script state.
    int scriptId = 0;  // the script that plays it: its own, or a variant EventVariants.plist names
    bool sceneMode = false;
    std::string then_;  // scene mode: where the event leads
    RouteFade thenFade_;
    std::vector<Row> rows;
    int rowIndex = 0;
    static constexpr int kRowsWithoutWait = 1000;
    // The same row entered this often without a choice between is a loop the player cannot leave.
    static constexpr int kEntriesWithoutChoice = 200;
    // Rows that repeat without waiting for the player end the event after this much play time.
    static constexpr float kLoopSeconds = 10.0f;
    Row currentRow;
    StringArray sentences;
    int sentenceIndex = 0;

    // Stage.
    eng::Ptr<eng::Sprite> background;
    eng::Ptr<PlayerSprite> leftFigure, rightFigure, centreFigure;
    eng::MenuItemSprite* textBubble = nullptr;
    eng::Label* textLabel = nullptr;
    eng::Sprite* portrait = nullptr;
    eng::Label* nameLabel = nullptr;
    eng::Sprite* namePlate = nullptr;  // behind the name; hidden when the speaker has none
    eng::Node* titleLabel = nullptr;
    eng::Label* subtitleLabel = nullptr;

    // Rolling narration.
    std::vector<eng::Label*> wordLines;
    std::vector<eng::Label*> risingLines;
    int wordTick = 0;
    int revealedLines = 0;
    int removedLines = 0;

    eng::LayerColor* flashLayer = nullptr;
    eng::Sprite* cgSprite = nullptr;
    eng::Menu* choiceMenu = nullptr;

    // The album list a story picture id is recorded in (nullptr for ids that are not recorded).
    static StringArray* albumFor(Player& player, int pictureId);
    // Decimal portrait picture of a speaker ("" for "aside").
    static std::string portraitFor(const std::string& speaker, int ageGroup, int parentSex);
    // The name a speaker's plate shows: the girl's and the parent's from the record, anyone else's from
    // `castNames` (character id -> name); "" for narration and unknown speakers.
    static std::string speakerName(const std::string& speaker, const Player& player,
                                   const eng::PlistValue& castNames);

  private:
    eng::Scale9Sprite* subtitlePlate_ = nullptr;

    // What a row's command sets up: the node that runs it, its first action and its follow-up, and
    // whether the script then waits for the player.
    struct RowStep {
        eng::Node* target = nullptr;
        eng::FiniteTimeAction* first = nullptr;
        eng::FiniteTimeAction* followUp = nullptr;
        bool waitForPlayer = false;
    };
    struct RowCommand {
        const char* name;
        void (EventLayer::*run)(RowStep& step);
    };
    static const RowCommand kRowCommands[];
    // Runs the current row through its command in the table (an unknown command only waits a moment).
    void runRow();
    void rowScene(RowStep& step);
    void rowMusic(RowStep& step);
    void rowEmote(RowStep& step);
    void rowMove(RowStep& step);
    void rowIn(RowStep& step);
    void rowOut(RowStep& step);
    void rowSay(RowStep& step);
    void rowWord(RowStep& step);
    void rowCgIn(RowStep& step);
    void placeStoryPicture(eng::Sprite* picture) const;
    void rowCgOut(RowStep& step);
    void rowReward(RowStep& step);
    void rowChoose(RowStep& step);
    // The bottom edge of a question's panel `height` tall, whose drawn part is `onBox` (at y 0).
    float choicePanelBottom(const eng::Rect& onBox, float height) const;
    void rowFin(RowStep& step);

    void start();
    // Ends the event as "fin" would after a broken script, logging the row (1-based, 0 for none) and why.
    void endBroken(int row, const std::string& why);
    void finish();

    PlayerSprite* figureAt(const std::string& position) const;
    eng::Ptr<PlayerSprite>& slotAt(const std::string& position);

    void showSentence(int index);
    void bubbleCallF(eng::Ref* sender);
    void wordCallF(eng::Ref* sender);
    void chooseCallF(eng::Ref* sender);
    void wordTickCallFo(float dt);
    void stopNarration();
    // A call-back action that calls nextEvent only while this layer is alive and playing.
    eng::FiniteTimeAction* nextAction();
    std::string named(const std::string& text) const;

    void addControls();
    void showControls();
    // Arms the next step of auto or skip for the line shown now (nothing when neither is on).
    void armPace();
    void paceStep();
    void stopSkip();
    // A spoken line or the narration waits for the player now.
    bool lineShown() const;

    std::vector<LogLine> backlog_;
    std::string readBefore_;  // this event's read rows as they were when it started
    eng::Node* controls_ = nullptr;
    eng::MenuItemSprite* autoButton_ = nullptr;
    eng::MenuItemSprite* skipButton_ = nullptr;
    eng::Node* backlogLayer_ = nullptr;
    eng::Node* notice_ = nullptr;
    std::string lastNotice_;
    std::string speakerName_;  // of the line in the bubble now
    int textSpeed_ = 2;
    Player* player_ = nullptr;
    bool started_ = false;
    int rowsWithoutWait_ = 0;                // rows run since the player was last asked for something
    float secondsWithoutWait_ = 0;           // their play time
    bool repeatedWithoutWait_ = false;       // a row among them ran twice
    std::map<int, int> entriesSinceChoice_;  // row index -> times entered since the last choice
    std::map<int, int> entriesInEvent_;      // row index -> times entered in this event
    std::set<int> enteredSinceWait_;
    bool firstScene_ = true;
    eng::Node* wordMenu_ = nullptr;
    eng::Node* wordCover_ = nullptr;
    StringArray options_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
