/*
 * Runs a fortune-telling card game as a chain of events and timed callbacks. The end of the intro
 * event deals a fan of cards; the end of the deal enables them and starts the instruction event.
 * Picking any card makes a random draw, looks up its text and closing event in the fortune table,
 * and shows a large card that turns over. A tap then starts the closing event, whose end saves and
 * returns to the hub. Leaving with a refund is possible from the end of the instructions until a
 * card is picked, and wayBack_ being set marks that span.
 */
#include "screens/outings/Gamecard.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "base/Random.h"
#include "data/CSVParse.h"
#include "foundation/BoPoint.h"
#include "foundation/GameAudio.h"
#include "foundation/ScreenNames.h"
#include "foundation/ScreenRouter.h"
#include "foundation/TueUtils.h"
#include "menu/Menu.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "screens/outings/CardSprite.h"
#include "screens/outings/PaidGameExit.h"
#include "sprites/Sprite.h"
#include "state/GameState.h"
#include "state/Player.h"
#include "text/Label.h"
#include "ui/BackButton.h"
#include "ui/EventOverlay.h"
#include "ui/FrameSheets.h"
#include "ui/TapToContinue.h"

namespace {

const char* const kSheet = "pcard_default.plist";
const int kIntroEvent = 19;
const int kInstructionEvent = 20;
// Used when the fortune table names no closing event for the drawn card.
const int kClosingEvent = 21;
// The back button and the tap catcher go one below this, so event overlays cover them.
const int kEventZ = 10;

// The format must hold exactly one %d. A name longer than 47 characters would be cut short and so
// ask for another frame.
eng::Sprite* numbered(const char* format, int n) {
    char name[48];
    std::snprintf(name, sizeof name, format, n);
    return FrameSheets::frame(name);
}

// The first cell may carry the line feed of a CR LF line end.
int cellInt(const std::string& text) {
    // strtol skips leading white space, line feeds included, and stops at the first character that
    // is not a digit, so "\n12" gives 12. A cell without a number gives 0, which matches no card.
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

}  // namespace

template class ScreenOf<Gamecard>;

// Numbers 1 to 13 go with suits 1 and 3, numbers 14 to 26 with 2 and 4; a suit from the wrong pair
// is moved to its neighbour. Draws 40 and 6 give number 15 and suit 3, which becomes 4. The draws
// must not be negative, or the remainders would leave these ranges.
void Gamecard::cardFor(long numberDraw, long suitDraw, int& number, int& suit) {
    number = static_cast<int>(numberDraw % 26) + 1;
    suit = static_cast<int>(suitDraw % 4) + 1;
    if (number <= 13) {
        if (suit == 2) suit = 1;
        if (suit == 4) suit = 3;
    } else {
        if (suit == 1) suit = 2;
        if (suit == 3) suit = 4;
    }
}

// Columns are number, suit and text. The first matching row wins, rows with fewer than three cells
// are passed over, and no match gives an empty string.
std::string Gamecard::fortuneFor(const std::vector<StringArray>& table, int number, int suit) {
    for (const StringArray& row : table)
        if (row.size() > 2 && cellInt(row[0]) == number && cellInt(row[1]) == suit) return row[2];
    return {};
}

// The fourth column holds the event id. A matching row without a positive id doesn't end the
// search, so a later row for the same card can still supply one.
int Gamecard::adviceFor(const std::vector<StringArray>& table, int number, int suit, int fallback) {
    for (const StringArray& row : table)
        if (row.size() > 3 && cellInt(row[0]) == number && cellInt(row[1]) == suit && cellInt(row[3]) > 0)
            return cellInt(row[3]);
    return fallback;
}

std::vector<StringArray> Gamecard::loadFortunes() {
    std::vector<StringArray> table;
    CSVParse csv(nullptr, ";");
    csv.openFile(BoPoint::LB("fortune-telling.csv"));
    // Starts at 1 because the first record is not taken as a fortune.
    for (size_t i = 1; i < csv.lines.size(); ++i) {
        std::string line = csv.lines[i];
        // Removes a line feed left in front by the preceding record's end. A leading carriage
        // return is not removed here, but cellInt skips it.
        if (!line.empty() && line[0] == '\n') line.erase(0, 1);
        eng::logDebug("%s", line.c_str());
        // Cells are cut at commas, so a fortune text has to do without them or its tail would land
        // in the event column.
        table.push_back(TueUtils::split(line, ","));
    }
    return table;
}

bool Gamecard::init() {
    if (!BOLayer::init()) return false;
    player_ = &GameState::player();
    winSize_ = eng::Director::instance().winSize();
    useSheets({{kSheet}});
    fortunes_ = loadFortunes();
    setKeypadEnabled(true);

    eng::Sprite* bg = eng::Sprite::create("bg_22.png");
    bg->setPosition(winSize_.width / 2, winSize_.height / 2);
    addChild(bg);
    cardMenu_ = eng::Menu::create();
    cardMenu_->setPosition(0, 0);
    addChild(cardMenu_, 1);
    // Started last; the menu stays empty until this event ends and onEventFin deals the cards.
    EventOverlay::start(this, kIntroEvent, kEventZ);
    return true;
}

void Gamecard::initCards() {
    GameAudio::shared().playEffect(38);
    const eng::Point start = BoPoint::spIOS1(180, static_cast<int>(winSize_.height / 2));
    for (int i = 0; i < kCardCount; ++i) {
        auto* card = eng::MenuItemSprite::create(FrameSheets::frame("poker_back.png"), nullptr,
                                                 eng::menuSelector(this, &Gamecard::openCard));
        card->setPosition(start);
        // The anchor at the middle of the top edge makes each card swing about that edge, which
        // spreads the stack into a fan.
        card->setAnchorPoint(eng::Vec2(0.5f, 1));
        card->setTag(i);
        card->setRotation(45);
        // Cards can't be picked while they are still moving; openEnable switches them on.
        card->setEnabled(false);
        cardMenu_->addChild(card);
        // Later cards travel further and longer: card 3 takes 0.2 seconds, turns 48 degrees on
        // from 45 and shifts 21 to the right. Card 0 stays where it is.
        const float seconds = 0.05f + 0.05f * static_cast<float>(i);
        card->runAction(
            eng::Spawn::create(eng::RotateBy::create(seconds, 16.0f * static_cast<float>(i)),
                               eng::MoveBy::create(seconds, eng::Vec2(7.0f * static_cast<float>(i), 0))));
    }
    // Equals the last card's travel time, so openEnable runs when the fan is complete. Keep it in
    // step with the formula in the loop.
    const float dealt = 0.05f + 0.05f * static_cast<float>(kCardCount - 1);
    runAction(eng::Sequence::create(eng::DelayTime::create(dealt), eng::CallFuncN::create(eng::actionCallback(
                                                                       this, &Gamecard::openEnable))));
}

void Gamecard::openEnable(eng::Node* /*sender*/) {
    EventOverlay::start(this, kInstructionEvent, kEventZ);
    for (eng::Node* child : cardMenu_->getChildren())
        if (auto* card = dynamic_cast<eng::MenuItem*>(child)) card->setEnabled(true);
}

// Returns number and suit as text, plus the fortune as a third entry when the table has one.
// Callers must check the size before reading that entry.
StringArray Gamecard::changeTalk() {
    eng::Random& random = eng::Random::gameSeededNow();
    const long numberDraw = static_cast<long>(random.next());
    const long suitDraw = static_cast<long>(random.next());
    int number = 0, suit = 0;
    cardFor(numberDraw, suitDraw, number, suit);
    StringArray result{std::to_string(number), std::to_string(suit)};
    const std::string fortune = fortuneFor(fortunes_, number, suit);
    if (!fortune.empty()) result.push_back(fortune);
    return result;
}

void Gamecard::openCard(eng::Ref* /*sender*/) {
    // drawnCard_ doubles as the mark that the draw was made, so a second pick does nothing.
    if (drawnCard_ || leaving_) return;
    // Also shuts off the back key, since leaveUnplayed needs wayBack_; once the card is drawn the
    // payment can't be refunded.
    hideWayBack();
    GameState::outing().gamePaid = 0;  // played
    GameAudio::shared().playEffect(37);
    for (eng::Node* child : cardMenu_->getChildren()) {
        child->runAction(eng::FadeOut::create(0.8f));
        if (auto* card = dynamic_cast<eng::MenuItem*>(child)) card->setEnabled(false);
    }

    const StringArray drawn = changeTalk();
    const int number = cellInt(drawn[0]);
    const int suit = cellInt(drawn[1]);
    // Chosen now from the same number and suit as the text, and kept until closeDraw starts it.
    closingEvent_ = adviceFor(fortunes_, number, suit, kClosingEvent);
    eng::Sprite* face = FrameSheets::frame("poker_front.png");
    eng::Sprite* corner = numbered("poker_%d.png", number);
    corner->setPosition(60, 500);
    face->addChild(corner);
    corner = numbered("poker_%d.png", number);
    corner->setFlipY(true);
    corner->setPosition(388, 60);
    face->addChild(corner);
    eng::Sprite* pip = numbered("pokers_%d.png", suit);
    pip->setPosition(60, 420);
    face->addChild(pip);
    pip = numbered("pokers_%d.png", suit);
    pip->setFlipY(true);
    pip->setPosition(388, 140);
    face->addChild(pip);
    eng::Label* text =
        eng::Label::create(drawn.size() > 2 ? drawn[2] : std::string(), "Helvetica", 30, eng::Size(180, 300),
                           eng::TextHAlignment::Center, eng::TextVAlignment::Center);
    text->setColor(eng::Color3B(115, 67, 56));  // dark enough on the card's cream face
    text->setPosition(223, 250);
    face->addChild(text);

    drawnCard_ = CardSprite::create(face, FrameSheets::frame("poker_back2.png"), 1);
    drawnCard_->setPosition(winSize_.width / 2, winSize_.height / 2);
    drawnCard_->setScale(0.1f);
    drawnCard_->setOpacity(0);
    addChild(drawnCard_, 2);
    // The fade is the longer of the paired actions, so they take 1.5 seconds. The turn starts at 2
    // seconds and lasts the 1 second given to CardSprite, so the tap is enabled at 3, as the turn
    // ends.
    drawnCard_->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::FadeIn::create(1.5f), eng::ScaleTo::create(0.5f, 1)),
        eng::DelayTime::create(0.5f), eng::CallFuncN::create(eng::actionCallback(this, &Gamecard::nexttime)),
        eng::DelayTime::create(1.0f),
        eng::CallFuncN::create(eng::actionCallback(this, &Gamecard::changeTouchenable))));
}

void Gamecard::nexttime(eng::Node* /*sender*/) {
    if (drawnCard_) drawnCard_->openCard();
}

void Gamecard::changeTouchenable(eng::Node* /*sender*/) {
    if (closing_ || leaving_) return;
    tapToClose_ = TapToContinue::add(this, kEventZ - 1, [this](eng::Ref*) { closeDraw(); });
}

void Gamecard::closeDraw() {
    if (closing_) return;
    closing_ = true;
    if (tapToClose_) tapToClose_->removeFromParent();
    tapToClose_ = nullptr;
    // A closing event of 0 falls back to the default. onEventFin compares against the same
    // expression, and the two must stay alike or the screen would not recognise the end of its own
    // event.
    EventOverlay::start(this, closingEvent_ ? closingEvent_ : kClosingEvent, kEventZ);
}

// Tells the events apart by id, testing intro and instructions first. An advice id in the table
// must therefore differ from 19 and 20, or its end would be taken for one of those.
void Gamecard::onEventFin(EventOverlay* layer) {
    if (!layer || leaving_) return;
    if (layer->eventId == kIntroEvent) {
        initCards();
    } else if (layer->eventId == kInstructionEvent) {
        // The cards are enabled when the instructions start, so one may already be drawn when they
        // end; the way back must not appear then.
        if (!drawnCard_) showWayBack();
    } else if (layer->eventId == (closingEvent_ ? closingEvent_ : kClosingEvent)) {
        leaving_ = true;
        ScreenRouter::instance().show(screen::kHub);
        player_->saveProfile();
    }
}

void Gamecard::showWayBack() {
    if (!wayBack_ && !leaving_)
        wayBack_ = BackButton::add(this, kEventZ - 1, eng::menuSelector(this, &Gamecard::leaveUnplayed));
}

void Gamecard::hideWayBack() {
    // Clearing the pointer matters as much as removing the button, since showWayBack and
    // leaveUnplayed both read it.
    if (wayBack_) wayBack_->removeFromParent();
    wayBack_ = nullptr;
}

void Gamecard::leaveUnplayed(eng::Ref* /*sender*/) {
    // The back key comes through here as well, so it is ignored during the intro, the deal and
    // after the draw, just when no button is shown.
    if (!wayBack_ || leaving_) return;
    hideWayBack();
    leaving_ = true;
    PaidGameExit::refundAndGoHome(*player_);
}

void Gamecard::keyBackClicked() {
    leaveUnplayed(nullptr);
}
