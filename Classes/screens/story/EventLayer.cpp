#include "screens/story/EventLayer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "base/Log.h"
#include "foundation/BoPoint.h"
#include "foundation/GameAudio.h"
#include "foundation/Plists.h"
#include "foundation/TueUtils.h"
#include "menu/Menu.h"
#include "platform/Plist.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "screens/story/BacklogLayer.h"
#include "sprites/Scale9Sprite.h"
#include "sprites/Sprite.h"
#include "state/Catalog.h"
#include "state/EventPace.h"
#include "state/EventScript.h"
#include "state/GameState.h"
#include "state/Player.h"
#include "text/Label.h"
#include "ui/ChangePopups.h"
#include "ui/PlayerSprite.h"

namespace {

const int kChoicePanelTag = 4;
// The dialogue text's room in the bubble: its inner edge, and where text beside a portrait starts.
const float kBubblePadding = 30;
const float kTextBesidePortrait = 200;
const int kWordMenuTag = 5;
const int kControlsZ = 6;
const int kControlsPriority = -129;
const float kSkipStep = 0.1f;
const float kControlScale = 0.6f;

// Auto and skip belong to the program and not to a layer, so the choice carries over from one
// event to the next. At most one of them is on.
bool autoOn = false;
bool skipOn = false;
const char* const kFont = "Helvetica-Bold";
const eng::Color3B kChoiceTextColor(115, 67, 56);
const eng::Color3B kNameColour(110, 83, 38);  // on the lemon name plate

// The layers that exist now, oldest first. The pointers own nothing: init adds a layer and the
// destructor takes it out.
std::vector<EventLayer*>& playingList() {
    static std::vector<EventLayer*> list;
    return list;
}

eng::Size win() {
    return BoPoint::windowSize();
}

// Fade in over 0.3 s, stay 3 s, fade out over 0.3 s.
eng::FiniteTimeAction* captionFade() {
    return eng::Sequence::create(eng::FadeIn::create(0.3f), eng::DelayTime::create(3.0f),
                                 eng::FadeOut::create(0.3f));
}

}  // namespace

// Creation

EventLayer* EventLayer::newLayer(int eventId, PlayerSprite* figure, eng::Sprite* background) {
    return eng::createObject<EventLayer>(eventId, false, figure, background);
}

// Returns a scene even when the layer cannot be created; the scene is then empty. The route to
// follow afterwards is stored before the layer enters the stage, as the script starts on entering.
eng::Scene* EventLayer::sceneWithID(int eventId, const std::string& then, RouteFade fade) {
    eng::Scene* scene = eng::Scene::create();
    EventLayer* layer = eng::createObject<EventLayer>(eventId, true, nullptr, nullptr);
    if (layer) {
        layer->then_ = then;
        layer->thenFade_ = fade;
        scene->addChild(layer);
    }
    return scene;
}

bool EventLayer::init(int id, bool asScene, PlayerSprite* figure, eng::Sprite* backgroundSprite) {
    if (!BOLayer::init()) return false;
    player_ = &GameState::player();
    eventId = id;
    sceneMode = asScene;
    rowIndex = 0;
    centreFigure = figure;
    background = backgroundSprite;

    const eng::Size size = win();
    eng::Sprite* bubbleImage = eng::Sprite::create("bg_bubble.png");
    eng::Sprite* bubblePressed = eng::Sprite::create("bg_bubble.png");
    textBubble = eng::MenuItemSprite::create(bubbleImage, bubblePressed,
                                             eng::menuSelector(this, &EventLayer::bubbleCallF));
    textBubble->setPosition(BoPoint::spIOS1(320, 184));
    textBubble->setVisible(false);
    eng::Menu* bubbleMenu = eng::Menu::create(textBubble, static_cast<eng::MenuItem*>(nullptr));
    bubbleMenu->setPosition(0, 0);
    addChild(bubbleMenu, 4);

    textLabel =
        eng::Label::create("", kFont, 32, eng::Size(384, size.height * 140 / 960), eng::TextHAlignment::Left);
    textLabel->setColor(eng::Color3B::black());
    textLabel->setAnchorPoint(eng::Vec2(0, 1));
    textLabel->setPosition(200, 160);
    textBubble->addChild(textLabel);

    portrait = eng::Sprite::create("xt_2_1.png");
    portrait->setPosition(104, 140);
    portrait->setVisible(false);
    textBubble->addChild(portrait);

    namePlate = eng::Sprite::create("bg_nameplate.png");
    namePlate->setPosition(104, 36);
    namePlate->setVisible(false);
    portrait->addChild(namePlate);

    nameLabel = eng::Label::create("", kFont, 24);
    nameLabel->setColor(kNameColour);
    nameLabel->setPosition(104, 36);
    portrait->addChild(nameLabel);
    addControls();

    if (sceneMode) {
        eng::Label* title = eng::Label::create("", kFont, 48);
        title->setAnchorPoint(eng::Vec2(0, 0.5f));
        title->setPosition(BoPoint::spIOS1(20, 900));
        addChild(title, 5);
        titleLabel = title;
        // The subtitle stands on a plate of its own at the right edge, as long as its text.
        const float subtitleY = BoPoint::spIOS1(440, 900).y;
        subtitlePlate_ = eng::Scale9Sprite::create("bg_subtitle.png");
        subtitlePlate_->setAnchorPoint(eng::Vec2(1, 0.5f));
        subtitlePlate_->setPosition(size.width - 12, subtitleY);
        subtitlePlate_->setVisible(false);
        addChild(subtitlePlate_, 5);
        subtitleLabel = eng::Label::create("", kFont, 36);
        subtitleLabel->setColor(kNameColour);
        subtitleLabel->setAnchorPoint(eng::Vec2(1, 0.5f));
        subtitleLabel->setPosition(size.width - 34, subtitleY);
        addChild(subtitleLabel, 5);
    }

    setTouchPriority(-128);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    // The back key opens the backlog (which closes again at the key) on every screen an event plays on.
    setKeypadEnabled(true);
    playingList().push_back(this);
    return true;
}

EventLayer::~EventLayer() {
    *alive_ = false;
    auto& list = playingList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

const std::vector<EventLayer*>& EventLayer::playing() {
    return playingList();
}

bool EventLayer::touchBegan(eng::Touch* /*touch*/) {
    return true;
}

void EventLayer::keyBackClicked() {
    if (isRunning()) showBacklog();
}

void EventLayer::touchEnded(eng::Touch* /*touch*/) {
    if (isRunning()) advanceLine();
}

void EventLayer::onEnter() {
    BOLayer::onEnter();
    // A layer can enter the stage more than once, for instance when a scene pushed over it is
    // popped; the script must start only the first time.
    if (!started_) {
        started_ = true;
        start();
    }
}

// Script flow

void EventLayer::start() {
    eng::logDebug("EventID:%i", eventId);
    if (eventId == 0) {
        eng::log("EventID有误！！！！！");
        endBroken(0, "cannot be read: no event id");
        return;
    }
    scriptId = GameState::courseEvents().scriptFor(eventId, GameState::player().getAgeGroup());
    eng::logDebug("EventScript:%i", scriptId);
    GameState::courseEvents().variants().played(scriptId);
    if (!EventScript::load(scriptId, rows)) rows.clear();
    readBefore_ = EventPace::readRows(player_->seenLines, scriptId);
    textSpeed_ = EventPace::textSpeed();
    if (rows.empty()) {
        endBroken(0, "is missing or empty");
        return;
    }
    currentRow = rows[0];
    rowIndex = 1;
    runRow();
}

void EventLayer::nextEvent() {
    if (finished_) return;
    const int current = rowIndex;  // 1-based number of the row that just ran
    const int jump = EventScript::jump(currentRow);
    const int count = static_cast<int>(rows.size());
    if (jump < 0) {
        char why[96];
        std::snprintf(why, sizeof why, "jumps to row %d, outside the script's rows 1..%d", jump, count);
        endBroken(current, why);
        return;
    }
    if (jump != 0) rowIndex = jump - 1;
    if (rowIndex < 0 || rowIndex >= count) {
        char why[96];
        if (jump != 0)
            std::snprintf(why, sizeof why, "jumps to row %d, beyond the last row %d", jump, count);
        else
            std::snprintf(why, sizeof why, "is the last row and no fin");
        endBroken(current, why);
        return;
    }
    // A loop of rows that never waits for the player would hold the game for ever.
    if (++rowsWithoutWait_ >= kRowsWithoutWait) {
        char why[96];
        std::snprintf(why, sizeof why, "ran %d rows without waiting for the player", kRowsWithoutWait);
        endBroken(current, why);
        return;
    }
    if (!enteredSinceWait_.insert(rowIndex).second) repeatedWithoutWait_ = true;
    if (repeatedWithoutWait_ && secondsWithoutWait_ > kLoopSeconds) {
        char why[96];
        std::snprintf(why, sizeof why, "repeats rows for %.0f s without waiting for the player",
                      kLoopSeconds);
        endBroken(current, why);
        return;
    }
    // A row that leads back to itself through waiting rows (a line that jumps to itself) would be shown
    // for ever, whatever the player taps.
    if (++entriesSinceChoice_[rowIndex] >= kEntriesWithoutChoice) {
        char why[96];
        std::snprintf(why, sizeof why, "leads to row %d for the %dth time without a choice", rowIndex + 1,
                      kEntriesWithoutChoice);
        endBroken(current, why);
        return;
    }
    ++entriesInEvent_[rowIndex];
    currentRow = rows[static_cast<size_t>(rowIndex)];
    ++rowIndex;
    runRow();
}

void EventLayer::endBroken(int row, const std::string& why) {
    if (row > 0)
        eng::log("event script %d.csv, row %d %s; the event ends here", scriptId, row, why.c_str());
    else
        eng::log("event script %d.csv %s; the event ends here", scriptId, why.c_str());
    // The broken script ends through an ordinary "fin" row, so the usual clean-up and routing take
    // place. The row is made up here and not read from rows, which may be empty.
    currentRow = Row{"", "fin"};
    runRow();
}

// The callback holds its own share of alive_, which the destructor sets to false. It may therefore
// run after the layer is gone without touching `this`.
eng::FiniteTimeAction* EventLayer::nextAction() {
    std::shared_ptr<bool> alive = alive_;
    return eng::CallFunc::create([this, alive]() {
        if (*alive) nextEvent();
    });
}

std::string EventLayer::named(const std::string& text) const {
    return EventScript::fillNames(text, player_->callName, player_->kidName);
}

// Names other than "left" and "right" mean the centre, here and in slotAt; the two must agree, or
// a figure would be stored in one place and looked for in another.
PlayerSprite* EventLayer::figureAt(const std::string& position) const {
    if (position == "left") return leftFigure.get();
    if (position == "right") return rightFigure.get();
    return centreFigure.get();
}

// Gives the slot itself, so a caller can put a figure in or reset it.
eng::Ptr<PlayerSprite>& EventLayer::slotAt(const std::string& position) {
    if (position == "left") return leftFigure;
    if (position == "right") return rightFigure;
    return centreFigure;
}

// Tells which album collects a picture: 24 goes to albumCg1, 25 and 55 to albumCg2, 701 to
// albumEndings. Null, as for 56 or 300, means the picture is shown but not collected.
StringArray* EventLayer::albumFor(Player& player, int id) {
    if (id <= 24) return &player.albumCg1;
    if (id >= 25 && id <= 55) return &player.albumCg2;
    if ((id >= 701 && id <= 750) || id == 7121 || id == 7122) return &player.albumEndings;
    return nullptr;
}

// Some speakers have a picture for each age group: "2" in group 3 gives "xt_2_3.png". "10" depends
// on parentSex instead, and an empty result means narration, with no portrait.
std::string EventLayer::portraitFor(const std::string& speaker, int ageGroup, int parentSex) {
    if (speaker == "aside") return "";
    if (speaker == "2" || speaker == "3" || speaker == "5" || speaker == "6" || speaker == "8")
        return "xt_" + speaker + "_" + std::to_string(ageGroup) + ".png";
    if (speaker == "1") return "xt_1.png";
    if (speaker == "10") return parentSex == -1 ? "xt_10.png" : "xt_10_1.png";
    return "xt_" + speaker + ".png";
}

// "2" and "10" take the names stored in the player; the others are looked up in the cast list. A
// missing entry gives an empty name, and rowSay then hides the name plate.
std::string EventLayer::speakerName(const std::string& speaker, const Player& player,
                                    const eng::PlistValue& castNames) {
    if (speaker == "2") return player.kidName.str();
    if (speaker == "10") return player.callName.str();
    if (speaker == "aside" || !castNames.isDict()) return "";
    const eng::PlistValue& name = castNames.get(speaker);
    return name.isString() ? name.asString() : "";
}

// The commands of a script row, by their name in the row's first cell.
const EventLayer::RowCommand EventLayer::kRowCommands[] = {
    {"scene", &EventLayer::rowScene}, {"music", &EventLayer::rowMusic},   {"emote", &EventLayer::rowEmote},
    {"move", &EventLayer::rowMove},   {"in", &EventLayer::rowIn},         {"out", &EventLayer::rowOut},
    {"say", &EventLayer::rowSay},     {"word", &EventLayer::rowWord},     {"cgin", &EventLayer::rowCgIn},
    {"cgout", &EventLayer::rowCgOut}, {"reward", &EventLayer::rowReward}, {"choose", &EventLayer::rowChoose},
    {"fin", &EventLayer::rowFin},
};

void EventLayer::rowScene(RowStep& step) {
    auto arg = [this](size_t n) { return EventScript::argument(currentRow, n); };
    const eng::Size size = win();
    const std::string picture = BoPoint::LB("bg_" + arg(0) + ".jpg");
    // The first scene row of an event without a background creates one and fades it in for 1 s.
    // Otherwise the existing sprite is kept: it fades out, changes its picture while invisible and
    // fades in again, also 1 s in all.
    if (!background) {
        eng::Sprite* bg = eng::Sprite::create(picture);
        bg->setPosition(size.width / 2, size.height / 2);
        bg->setOpacity(0);
        addChild(bg, 1);
        background = bg;
        step.first = eng::FadeIn::create(1.0f);
    } else {
        eng::Sprite* bg = background.get();
        step.first = eng::Sequence::create(
            eng::FadeOut::create(0.5f), eng::CallFunc::create([bg, picture]() { bg->setTexture(picture); }),
            eng::FadeIn::create(0.5f));
    }
    // The fade has to run on the background and not on the layer, and the next row waits until it
    // is done.
    step.target = background.get();
    if (sceneMode) {
        // The place name is shown only at the first scene row; the subtitle below it is renewed at
        // each one.
        if (firstScene_) {
            firstScene_ = false;
            if (titleLabel) titleLabel->removeFromParent();
            eng::Sprite* plate = eng::Sprite::create("bg_scenename.png");
            plate->setPosition(BoPoint::spIOS1(166, 912));
            plate->setOpacity(0);
            addChild(plate, 5);
            plate->runAction(captionFade());
            eng::Label* title = eng::Label::create(arg(1), kFont, 32, eng::Size(200, size.height * 34 / 960),
                                                   eng::TextHAlignment::Left);
            title->setColor(eng::Color3B::black());
            title->setAnchorPoint(eng::Vec2(0, 0.5f));
            title->setPosition(BoPoint::spIOS1(180, 912));
            title->setOpacity(0);
            addChild(title, 5);
            title->runAction(captionFade());
            titleLabel = title;
        }
        if (subtitleLabel) {
            subtitleLabel->setString(arg(2));
            subtitleLabel->setOpacity(0);
            // The last caption takes 3.6 s and may still be fading when the next scene row comes;
            // two fades at once would fight over the opacity.
            subtitleLabel->stopAllActions();
            subtitleLabel->runAction(captionFade());
            const eng::Size plate = subtitlePlate_->getOriginalSize();
            // The 44 is a margin of 22 on either side: the plate ends 12 from the edge of the
            // window and the text 34. Short texts keep the plate's original width.
            subtitlePlate_->setPreferredSize(
                eng::Size(std::max(plate.width, subtitleLabel->getContentSize().width + 44), plate.height));
            subtitlePlate_->setVisible(!arg(2).empty());
            subtitlePlate_->setOpacity(0);
            subtitlePlate_->stopAllActions();
            subtitlePlate_->runAction(captionFade());
        }
    }
}

void EventLayer::rowMusic(RowStep& /*step*/) {
    auto arg = [this](size_t n) { return EventScript::argument(currentRow, n); };
    const std::string number = arg(0);
    if (!number.empty()) {
        const int n = TueUtils::toInt(number);
        // Numbers 1 to 31 are music, all others sound effects. An empty cell plays nothing, and
        // either way the script goes on after the default pause.
        if (n >= 1 && n <= 31)
            GameAudio::shared().playMusci(n);
        else
            GameAudio::shared().playEffect(n);
    }
}

void EventLayer::rowEmote(RowStep& /*step*/) {
    auto arg = [this](size_t n) { return EventScript::argument(currentRow, n); };
    PlayerSprite* figure = figureAt(arg(0));
    const int emote = TueUtils::toInt(arg(1));
    // Emote 0 leaves the face alone, and so does text that converts to 0. It is tested first, so
    // such a row logs no missing figure.
    if (emote == 0) {
        eng::logDebug("no face man");
    } else if (!figure) {
        eng::log("event script %d.csv, row %d: no figure at \"%s\" to change the face of", scriptId, rowIndex,
                 arg(0).c_str());
    } else {
        figure->setEmote(emote);
    }
}

void EventLayer::rowMove(RowStep& step) {
    auto arg = [this](size_t n) { return EventScript::argument(currentRow, n); };
    PlayerSprite* figure = figureAt(arg(0));
    if (!figure) {
        eng::log("event script %d.csv, row %d: no figure at \"%s\" to move", scriptId, rowIndex,
                 arg(0).c_str());
    } else {
        const std::string to = arg(1);
        // As in slotAt, a target other than "left" or "right" is the centre. The height stays as
        // it was.
        const float x = to == "left" ? 116.0f : to == "right" ? 504.0f : 320.0f;
        step.first = eng::MoveTo::create(0.5f, eng::Vec2(x, figure->getPositionY()));
        step.target = figure;
        slotAt(to) = figure;
    }
}

// Creates a figure just outside the stage and slides it to its place. If it cannot be made, the
// step stays empty and the script goes on after the default pause.
void EventLayer::rowIn(RowStep& step) {
    auto arg = [this](size_t n) { return EventScript::argument(currentRow, n); };
    const eng::Size size = win();
    const int age = TueUtils::toInt(arg(0));
    const int id = TueUtils::toInt(arg(1));
    const std::string from = arg(2);
    const std::string position = arg(3);
    PlayerSprite* figure = PlayerSprite::newWithIDAgeEmoteNictation(id, age, TueUtils::toInt(arg(4)), false);
    if (!figure) {
        eng::log("event script %d.csv, row %d: character %d cannot be shown", scriptId, rowIndex, id);
    } else {
        figure->setAnchorPoint(eng::Vec2(0.5f, 0));
        const float width = figure->getContentSize().width;
        // The anchor is the middle of the feet, so half a width outside hides the figure exactly:
        // one 200 wide starts at -100, with its right edge at 0. Any `from` but "left" means the
        // right side.
        figure->setPosition(from == "left" ? -width / 2 : size.width + width / 2, 0);
        addChild(figure, 2);
        // The slot holds a counted reference and is filled before the move, so later rows can find
        // the figure by position.
        slotAt(position) = figure;
        const eng::Vec2 to = position == "left"    ? BoPoint::spIOS3(156, 0)
                             : position == "right" ? BoPoint::spIOS3(504, 0)
                                                   : BoPoint::spIOS3(320, 0);
        step.first = eng::MoveTo::create(0.5f, to);
        step.target = figure;
    }
}

void EventLayer::rowOut(RowStep& step) {
    auto arg = [this](size_t n) { return EventScript::argument(currentRow, n); };
    const eng::Size size = win();
    const std::string position = arg(0);
    PlayerSprite* figure = figureAt(position);
    if (!figure) {
        eng::log("event script %d.csv, row %d: no figure at \"%s\" to leave", scriptId, rowIndex,
                 position.c_str());
    } else {
        const float width = figure->getContentSize().width;
        const float x = arg(1) == "left" ? -width / 2 : size.width + width / 2;
        step.first = eng::MoveTo::create(0.5f, eng::Vec2(x, figure->getPositionY()));
        std::shared_ptr<bool> alive = alive_;
        // Runs when the figure has left the stage. This step brings its own followUp, so it has to
        // call nextEvent itself.
        step.followUp = eng::CallFunc::create([this, alive, figure, position]() {
            if (!*alive) return;
            // Removing the figure and emptying its slot drop references to it; this one keeps it
            // alive until the end of the callback.
            eng::Ptr<PlayerSprite> keep(figure);
            figure->removeFromParent();
            eng::Ptr<PlayerSprite>& slot = slotAt(position);
            // The slot is emptied only if it still holds this figure, so another one put there
            // meanwhile is kept.
            if (slot.get() == figure) slot.reset();
            nextEvent();
        });
        step.target = figure;
    }
}

void EventLayer::rowSay(RowStep& step) {
    auto arg = [this](size_t n) { return EventScript::argument(currentRow, n); };
    textBubble->setVisible(true);
    sentences = TueUtils::split(EventScript::cutLongText(arg(1), scriptId, rowIndex), "|");
    sentenceIndex = 0;
    const std::string speaker = arg(0);
    const std::string picture = portraitFor(speaker, player_->getAgeGroup(), player_->parentSex);
    if (picture.empty()) {
        portrait->setVisible(false);
    } else {
        portrait->setSpriteFrame(picture);
        portrait->setVisible(true);
    }
    // The text runs to the bubble's inner right edge, from the portrait or, for narration, which has
    // none, from the inner left edge.
    const float textHeight = textLabel->getDimensions().height;
    const float left = picture.empty() ? kBubblePadding : kTextBesidePortrait;
    textLabel->setPosition(left, 160);
    textLabel->setDimensions(
        eng::Size(textBubble->getContentSize().width - kBubblePadding - left, textHeight));
    const std::string name = speakerName(speaker, *player_, Plists::get(BoPoint::LB("speakername.plist")));
    nameLabel->setString(name);
    namePlate->setVisible(!name.empty());
    speakerName_ = name;
    EventPace::markRead(player_->seenLines, scriptId, rowIndex);
    showSentence(0);
    step.waitForPlayer = true;
}

void EventLayer::rowWord(RowStep& step) {
    auto arg = [this](size_t n) { return EventScript::argument(currentRow, n); };
    const eng::Size size = win();
    textBubble->setVisible(false);
    stopNarration();
    eng::Sprite* white = eng::Sprite::create("white.png");
    const eng::Size whiteSize = white->getContentSize();
    if (whiteSize.width > 0 && whiteSize.height > 0)
        white->setScale(size.width / whiteSize.width, size.height / whiteSize.height);
    eng::MenuItemSprite* cover =
        eng::MenuItemSprite::create(white, nullptr, eng::menuSelector(this, &EventLayer::wordCallF));
    cover->setContentSize(size);
    cover->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    cover->setPosition(size.width / 2, size.height / 2);
    // Tint the picture, not the item: the item's colour and opacity would carry over to the text.
    white->setColor(eng::Color3B::black());
    white->setOpacity(128);
    eng::Menu* menu = eng::Menu::create(cover, static_cast<eng::MenuItem*>(nullptr));
    menu->setPosition(0, 0);
    addChild(menu, 3, kWordMenuTag);
    wordMenu_ = menu;
    wordCover_ = cover;

    const float lineHeight = size.height * 42 / 960;
    const StringArray lines = TueUtils::split(EventScript::cutLongText(arg(0), scriptId, rowIndex), "|");
    std::string told;
    for (const std::string& line : lines) told += named(line);
    backlog_.push_back({"", told});
    EventPace::markRead(player_->seenLines, scriptId, rowIndex);
    for (const std::string& line : lines) {
        const StringArray pieces = EventScript::narrationPieces(named(line), 15);
        for (size_t p = 0; p < pieces.size(); ++p) {
            const bool last = p + 1 == pieces.size();
            eng::Label* label =
                eng::Label::create(pieces[p], kFont, 36, eng::Size(last ? 540.0f : 576.0f, lineHeight),
                                   eng::TextHAlignment::Left, eng::TextVAlignment::Center);
            label->setAnchorPoint(eng::Vec2(0, 0.5f));
            label->setPosition(50 * size.height / 960, lineHeight);
            label->setVisible(false);
            cover->addChild(label, 3);
            wordLines.push_back(label);
        }
    }
    wordTick = 0;
    schedule(
        "eventWord", [this](float dt) { wordTickCallFo(dt); }, 0.01f);
    step.waitForPlayer = true;
    armPace();
}

void EventLayer::rowCgIn(RowStep& step) {
    auto arg = [this](size_t n) { return EventScript::argument(currentRow, n); };
    const eng::Size size = win();
    const int id = TueUtils::toInt(arg(0));
    // Each picture is entered in its album once, however often the event is played.
    if (StringArray* album = albumFor(*player_, id)) {
        const std::string text = std::to_string(id);
        if (!TueUtils::containsString(*album, text)) album->push_back(text);
    }
    // The white layer hides the change of picture. The step's actions run on it and not on the
    // picture.
    eng::LayerColor* flash =
        eng::LayerColor::create(eng::Color4B(255, 255, 255, 255), size.width, size.height);
    addChild(flash, 3);
    flashLayer = flash;
    if (!cgSprite) {
        char name[32];
        std::snprintf(name, sizeof name, id == 300 ? "cg_%i.png" : "cg_%i.jpg", id);
        cgSprite = eng::Sprite::create(BoPoint::LB(name));
        placeStoryPicture(cgSprite);
        addChild(cgSprite, 3);
        step.first = eng::Sequence::create(eng::DelayTime::create(0.5f), eng::FadeOut::create(0.5f));
    } else {
        char name[32];
        std::snprintf(name, sizeof name, "cg_%i.jpg", id);
        const std::string picture = BoPoint::LB(name);
        eng::Sprite* cg = cgSprite;
        // A picture is already up, so the white starts invisible, fades in over it, has the
        // texture changed behind it and fades out again: 2 s in all, against 1 s for a first
        // picture.
        flash->setOpacity(0);
        step.first = eng::Sequence::create(
            eng::DelayTime::create(0.5f), eng::FadeIn::create(0.5f), eng::DelayTime::create(0.5f),
            eng::CallFunc::create([cg, picture]() { cg->setTexture(picture); }), eng::FadeOut::create(0.5f));
    }
    std::shared_ptr<bool> alive = alive_;
    step.followUp = eng::CallFunc::create([this, alive, flash]() {
        if (!*alive) return;
        flash->removeFromParent();
        // Forgets the layer only if the member still points to this one.
        if (flashLayer == flash) flashLayer = nullptr;
        nextEvent();
    });
    step.target = flash;
}

void EventLayer::placeStoryPicture(eng::Sprite* picture) const {
    const eng::Size size = win();
    const eng::Size own = picture->getContentSize();
    // Without a size there is no scale to compute, and the divisions below would be by zero.
    if (own.width <= 0 || own.height <= 0) return;
    // The picture stands on the bubble's top edge, shrunk to the room above it, so the bubble never
    // covers its subject; a dim backdrop (its child, so it fades with it) fills the sides.
    const eng::Rect bubble = textBubble->boundingBox();
    const float top = bubble.origin.y + bubble.size.height;
    const float room = size.height - top;
    // Never enlarges. In a 640 by 960 window with the bubble's top at 300 the room is 660, so a
    // 640 by 960 picture gets scale 0.6875, and its centre lies at 300 + 330 = 630.
    const float scale = std::min({1.0f, room / own.height, size.width / own.width});
    picture->setScale(scale);
    picture->setPosition(size.width / 2, top + own.height * scale / 2);
    eng::LayerColor* backdrop =
        eng::LayerColor::create(eng::Color4B(40, 32, 28, 230), size.width / scale, size.height / scale);
    // The backdrop is scaled along with its parent, so sizes and offsets are divided by the scale.
    // In the same example it is about 931 by 1396 and stands at (-145, -436), which on the stage
    // is the whole window.
    backdrop->setPosition((own.width - size.width / scale) / 2, -top / scale);
    picture->addChild(backdrop, -1);
}

void EventLayer::rowCgOut(RowStep& step) {
    textBubble->setVisible(false);
    if (!cgSprite) {
        eng::log("event script %d.csv, row %d: no story picture to take away", scriptId, rowIndex);
    } else {
        eng::Sprite* cg = cgSprite;
        // The picture stays for 3 s with the bubble hidden and then fades out; only after that is
        // it removed and the next row run. Without a picture the script goes on after the default
        // pause.
        step.first = eng::Sequence::create(eng::DelayTime::create(3.0f), eng::FadeOut::create(0.5f));
        std::shared_ptr<bool> alive = alive_;
        step.followUp = eng::CallFunc::create([this, alive, cg]() {
            if (!*alive) return;
            cg->removeFromParent();
            if (cgSprite == cg) cgSprite = nullptr;
            nextEvent();
        });
        step.target = cg;
    }
}

void EventLayer::rowReward(RowStep& step) {
    auto arg = [this](size_t n) { return EventScript::argument(currentRow, n); };
    const Dict reward = Catalog::shared().reward(arg(0));
    player_->mergeRewardValues(reward);
    if (!ChangePopups::getAction(reward, this, true).empty()) {
        step.first = eng::DelayTime::create(0.5f);
        step.followUp = eng::Sequence::create(eng::DelayTime::create(0.5f), nextAction());
    }
}

namespace {

// The question's panel: its picture stretched to hold `count` options under its title ribbon, standing
// on the dialogue box, centred across the screen. The options' rows are returned in panel space.
struct ChoicePanel {
    static constexpr float kRowStep = 78;    // one option's row
    static constexpr float kTitleBand = 90;  // from the panel's top edge to the first row
    static constexpr float kFoot = 20;       // under the last row
    eng::Scale9Sprite* panel = nullptr;
    float firstRowY = 0, centreX = 0;

    ChoicePanel(const std::string& picture, int count, float centreXOnScreen) {
        // The picture's drawn part: it has clear margins, the widest at the bottom.
        eng::Sprite* probe = eng::Sprite::create(picture);
        const eng::Size whole = probe->getContentSize();
        const eng::Rect ink = probe->inkRect();
        const float top = whole.height - ink.maxY(), bottom = ink.minY();
        // Stretched between the title ribbon and the bottom edge, and between the side edges.
        const eng::Rect insets(ink.minX() + 40, top + kTitleBand, std::max(1.0f, ink.size.width - 80),
                               std::max(1.0f, ink.size.height - kTitleBand - 40));
        const float drawn = kTitleBand + kRowStep * static_cast<float>(std::max(1, count)) + kFoot;
        panel = eng::Scale9Sprite::create(picture, insets);
        panel->setPreferredSize(eng::Size(whole.width, top + drawn + bottom));
        panel->setAnchorPoint(eng::Vec2(0.5f, 0));
        centreX = ink.midX();
        firstRowY = bottom + drawn - kTitleBand - kRowStep / 2;
        offsetX_ = whole.width / 2 - ink.midX();
        margin_ = bottom;
        width_ = ink.size.width;
        height_ = drawn;
        centreXOnScreen_ = centreXOnScreen;
    }
    // The drawn part, not the clear margins, stands with its bottom edge at `bottom`.
    void standAt(float bottom) { panel->setPosition(centreXOnScreen_ + offsetX_, bottom - margin_); }
    eng::Rect drawnAt(float bottom) const { return {centreXOnScreen_ - width_ / 2, bottom, width_, height_}; }
    float height() const { return height_; }

  private:
    float offsetX_ = 0, margin_ = 0, width_ = 0, height_ = 0, centreXOnScreen_ = 0;
};

// Where a figure's eyes and mouth are drawn, in the layer's space (origin at the screen's bottom left).
eng::Rect faceOf(const PlayerSprite* figure) {
    const eng::Sprite* face = figure ? figure->emoteLayer() : nullptr;
    if (!face || !figure->isVisible()) return {};
    const eng::Rect drawn = face->inkRect();
    const eng::Vec2 a = face->convertToWorldSpace(drawn.origin);
    const eng::Vec2 b = face->convertToWorldSpace(eng::Vec2(drawn.maxX(), drawn.maxY()));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

}  // namespace

float EventLayer::choicePanelBottom(const eng::Rect& onBox, float height) const {
    // On the dialogue box unless that hides a face on stage; then above the faces, when there is room
    // under the title plates.
    const float bubbleTop = textBubble->getPositionY() + textBubble->getContentSize().height / 2;
    float facesTop = 0;
    bool hidesFace = false;
    for (const PlayerSprite* figure : {leftFigure.get(), centreFigure.get(), rightFigure.get()}) {
        const eng::Rect face = faceOf(figure);
        if (face.size.width <= 0 || face.maxX() < 0 || face.minX() > win().width) continue;
        eng::Rect panel = onBox;
        panel.origin.y = bubbleTop + 8;
        if (panel.intersects(face)) hidesFace = true;
        facesTop = std::max(facesTop, face.maxY());
    }
    // The title plate stands at 900 of 960.
    const float ceiling = BoPoint::spIOS1(0, 900).y - 40;
    if (hidesFace && facesTop + 8 + height <= ceiling) return facesTop + 8;
    return bubbleTop + 8;
}

void EventLayer::rowChoose(RowStep& step) {
    auto arg = [this](size_t n) { return EventScript::argument(currentRow, n); };
    stopSkip();  // a question is always the player's
    StringArray usable[3];
    int count = 0;
    for (int i = 0; i < 3; ++i) {
        usable[i] = TueUtils::split(arg(static_cast<size_t>(i)), "||");
        if (usable[i].size() == 3) ++count;
    }
    ChoicePanel layout(BoPoint::LB("bg_tchoosen.png"), count, win().width / 2);
    layout.standAt(choicePanelBottom(layout.drawnAt(0), layout.height()));
    eng::Node* panel = layout.panel;
    addChild(panel, 4, kChoicePanelTag);
    options_.clear();
    std::vector<eng::MenuItem*> items;
    int row = 0;
    for (int i = 0; i < 3; ++i) {
        const std::string option = arg(static_cast<size_t>(i));
        options_.push_back(option);
        const StringArray& parts = usable[i];
        eng::MenuItem* item = nullptr;
        if (parts.size() == 3) {
            auto withText = [&](const char* picture) {
                eng::Sprite* image = eng::Sprite::create(picture);
                eng::Label* text = eng::Label::create(named(parts[1]), kFont, 32, eng::Size(390, 51),
                                                      eng::TextHAlignment::Left, eng::TextVAlignment::Center);
                text->setColor(kChoiceTextColor);
                text->setAnchorPoint(eng::Vec2(0, 0.5f));
                text->setPosition(22, 38);
                image->addChild(text);
                return image;
            };
            item = eng::MenuItemSprite::create(withText("butter_dialog.png"), withText("butter_dialog2.png"),
                                               eng::menuSelector(this, &EventLayer::chooseCallF));
            item->setPosition(layout.centreX,
                              layout.firstRowY - ChoicePanel::kRowStep * static_cast<float>(row++));
        } else {
            // An empty cell is the usual way to offer fewer options; anything else is a mistake.
            if (!option.empty())
                eng::log(
                    "event script %d.csv, row %d: option %d \"%s\" is not reward||text||row; it is left "
                    "out",
                    scriptId, rowIndex, i + 1, option.c_str());
            item = eng::MenuItem::create();
            item->setVisible(false);
        }
        item->setTag(i);
        items.push_back(item);
    }
    choiceMenu = eng::Menu::createWithArray(items);
    choiceMenu->setPosition(0, 0);
    panel->addChild(choiceMenu, 4);
    if (optionCount() == 0) {
        // Nothing to choose: the question would wait for ever.
        eng::log("event script %d.csv, row %d: the question has no usable option; the script goes on",
                 scriptId, rowIndex);
        removeChildByTag(kChoicePanelTag);
        choiceMenu = nullptr;
    } else {
        step.waitForPlayer = true;
    }
}

void EventLayer::rowFin(RowStep& step) {
    std::shared_ptr<bool> alive = alive_;
    // The followUp calls finish in place of nextEvent, so nothing is looked up after a "fin" row.
    // It runs after the default pause of 0.5 s.
    step.followUp = eng::CallFunc::create([this, alive]() {
        if (*alive) finish();
    });
}

void EventLayer::runRow() {
    unschedule("eventPace");
    const std::string command = EventScript::command(currentRow);
    RowStep step;
    step.target = this;
    bool known = false;
    for (const RowCommand& c : kRowCommands) {
        if (command == c.name) {
            (this->*c.run)(step);
            known = true;
            break;
        }
    }
    if (!known) {
        // Waits its half second and goes on; said once per command and script.
        static std::set<std::pair<int, std::string>> told;
        if (told.insert({scriptId, command}).second)
            eng::log("event script %d.csv, row %d: unknown command \"%s\"; the row is skipped", scriptId,
                     rowIndex, command.c_str());
    }

    if (!step.first) step.first = eng::DelayTime::create(0.5f);
    if (step.waitForPlayer) {
        rowsWithoutWait_ = 0;
        secondsWithoutWait_ = 0;
        repeatedWithoutWait_ = false;
        enteredSinceWait_.clear();
    } else {
        secondsWithoutWait_ += step.first->getDuration();
    }
    if (!step.followUp && !step.waitForPlayer) step.followUp = nextAction();
    step.target->runAction(step.followUp ? eng::Sequence::create(step.first, step.followUp) : step.first);
}

void EventLayer::finish() {
    if (finished_) return;
    // Set first, because the routing and onEventFin below can lead back into this layer; the
    // handlers check it and do nothing.
    finished_ = true;
    stopNarration();
    if (sceneMode) {
        ScreenRouter& router = ScreenRouter::instance();
        // A named route wins over going back. Popping needs a second scene on the stack to return
        // to.
        if (!then_.empty()) {
            router.show(then_, {}, thenFade_);
        } else if (eng::Director::instance().sceneCount() > 1) {
            router.pop();
        } else {
            eng::logDebug("错误的跳转提示");  // nowhere to go: the event's scene stays
        }
        return;
    }
    // Being removed from the parent can drop the last reference to the layer, so one is held until
    // the method returns.
    eng::Ptr<EventLayer> keep(this);
    if (BOLayer* screen = dynamic_cast<BOLayer*>(getParent())) {
        // The screen is told while the layer is still its child and still holds the figures and
        // the background; they are let go afterwards.
        screen->onEventFin(this);
    } else if (getParent()) {
        eng::log("event %d ended on a node that is not a screen; nobody is told", eventId);
    }
    background.reset();
    leftFigure.reset();
    rightFigure.reset();
    centreFigure.reset();
    removeFromParent();
}

// Dialogue

void EventLayer::showSentence(int index) {
    sentenceIndex = index;
    const std::string text = index >= 0 && index < static_cast<int>(sentences.size()) ? sentences[index] : "";
    textLabel->setString(named(text));
    backlog_.push_back({speakerName_, named(text)});
    eng::logDebug("EventLine:%i %s", scriptId, named(text).c_str());
    armPace();
}

void EventLayer::bubbleCallF(eng::Ref* /*sender*/) {
    // The bubble can stay visible while rows such as "move" or "music" run, and a tap then must
    // not push the script ahead of their actions.
    if (finished_ || EventScript::command(currentRow) != "say") return;
    if (sentenceIndex + 1 < static_cast<int>(sentences.size())) {
        showSentence(sentenceIndex + 1);
        return;
    }
    sentenceIndex = 0;
    // Reached at the last sentence only. With three sentences the first two taps show the second
    // and third, and the third tap goes on.
    nextEvent();
}

// Narration

void EventLayer::wordTickCallFo(float /*dt*/) {
    // Reveals one more line each time the tick count reaches a multiple of the interval, starting
    // at tick 0. With an interval of 60 the lines appear at ticks 0, 60 and 120.
    if (wordTick % EventPace::narrationInterval(textSpeed_) == 0 &&
        revealedLines < static_cast<int>(wordLines.size())) {
        eng::Label* label = wordLines[static_cast<size_t>(revealedLines++)];
        label->setVisible(true);
        risingLines.push_back(label);
    }
    ++wordTick;
    const float top = BoPoint::spIOS1(320, 860).y;
    // Moves the revealed lines up and drops those that reach the top. erase returns the next
    // position, so the iterator advances only when nothing was removed.
    for (auto it = risingLines.begin(); it != risingLines.end();) {
        eng::Label* label = *it;
        label->setPositionY(label->getPositionY() + static_cast<float>(EventPace::narrationStep(textSpeed_)));
        if (label->getPositionY() >= top) {
            label->removeFromParent();
            ++removedLines;
            it = risingLines.erase(it);
        } else {
            ++it;
        }
    }
    // Also true at the first tick if the row produced no lines, so empty narration ends by itself.
    if (removedLines >= static_cast<int>(wordLines.size())) {
        // Has to come before nextEvent, which may start another "word" row that fills the same
        // lists.
        stopNarration();
        nextEvent();
    }
}

void EventLayer::wordCallF(eng::Ref* /*sender*/) {
    if (finished_ || EventScript::command(currentRow) != "word") return;
    stopNarration();
    nextEvent();
}

// Ends narration whether it ran out, was tapped away or was cut off by another row or by finish.
// It may be called when none is running.
void EventLayer::stopNarration() {
    unschedule("eventWord");
    if (wordMenu_) {
        // The labels are children of the cover and go with the menu, so the plain pointers in both
        // lists have to be cleared here too.
        wordMenu_->removeFromParent();
        wordMenu_ = nullptr;
        wordCover_ = nullptr;
    }
    wordLines.clear();
    risingLines.clear();
    revealedLines = 0;
    removedLines = 0;
    wordTick = 0;
}

// Questions

void EventLayer::chooseCallF(eng::Ref* sender) {
    entriesSinceChoice_.clear();  // a choice is the player's way out of a loop
    if (finished_ || EventScript::command(currentRow) != "choose") return;
    const int tag = static_cast<eng::Node*>(sender)->getTag();
    const std::string option = tag >= 0 && tag < static_cast<int>(options_.size()) ? options_[tag] : "";
    removeChildByTag(kChoicePanelTag);
    choiceMenu = nullptr;

    const StringArray parts = TueUtils::split(option, "||");
    const std::string rewardId = parts.size() == 3 ? parts[0] : "0";
    const int jump = parts.size() == 3 ? TueUtils::toInt(parts[2]) : 0;
    bool popped = false;
    if (TueUtils::toInt(rewardId) != 0) {
        const Dict reward = Catalog::shared().reward(rewardId);
        player_->mergeRewardValues(reward);
        popped = !ChangePopups::getAction(reward, this, true).empty();
    }
    auto applyJumpAndGo = [this, jump, tag]() {
        const int count = static_cast<int>(rows.size());
        if (jump < 0 || jump > count) {
            char why[96];
            std::snprintf(why, sizeof why, "option %d jumps to row %d, beyond the last row %d", tag + 1, jump,
                          count);
            endBroken(rowIndex, why);
            return;
        }
        if (jump != 0) rowIndex = jump - 1;
        nextEvent();
    };
    if (popped) {
        std::shared_ptr<bool> alive = alive_;
        runAction(eng::Sequence::create(eng::DelayTime::create(2.5f),
                                        eng::CallFunc::create([alive, applyJumpAndGo]() {
                                            if (*alive) applyJumpAndGo();
                                        })));
    } else {
        applyJumpAndGo();
    }
}

// Driver support

int EventLayer::optionCount() const {
    if (!choiceMenu) return 0;
    int n = 0;
    // Counts visible items only, as the placeholders for missing options are in the menu too.
    for (eng::Node* child : choiceMenu->getChildren())
        if (child->isVisible()) ++n;
    return n;
}

// Gives the node a press would have to hit for the event to go on, or null while it is not waiting
// for one.
eng::Node* EventLayer::nodeToAnswer(int option) const {
    if (finished_) return nullptr;
    const std::string command = EventScript::command(currentRow);
    if (command == "say" && textBubble && textBubble->isVisible()) return textBubble;
    if (command == "word" && wordCover_) return wordCover_;
    if (command == "choose" && choiceMenu) {
        std::vector<eng::Node*> visible;
        for (eng::Node* child : choiceMenu->getChildren())
            if (child->isVisible()) visible.push_back(child);
        if (visible.empty()) return nullptr;
        // Any number picks an option by wrapping round: with two visible, 3 gives the item at
        // index 1, and the sign is ignored.
        return visible[static_cast<size_t>(std::abs(option)) % visible.size()];
    }
    return nullptr;
}

// Backlog, auto and skip

void EventLayer::addControls() {
    struct Control {
        const char* picture;
        void (EventLayer::*press)(eng::Ref*);
        // The member that remembers the button, for those whose picture changes with their state;
        // null for the log button.
        eng::MenuItemSprite** keep;
    };
    const Control controls[] = {
        {"button_log.png", &EventLayer::showBacklog, nullptr},
        {"button_auto.png", &EventLayer::toggleAuto, &autoButton_},
        {"button_skip.png", &EventLayer::toggleSkip, &skipButton_},
    };
    std::vector<eng::MenuItem*> items;
    float x = 372;
    for (const Control& c : controls) {
        eng::MenuItemSprite* item = eng::MenuItemSprite::create(eng::Sprite::create(BoPoint::LB(c.picture)),
                                                                nullptr, eng::menuSelector(this, c.press));
        item->setScale(kControlScale);
        item->setPosition(x, 186);
        x += 96;
        if (c.keep) *c.keep = item;
        items.push_back(item);
    }
    eng::Menu* menu = eng::Menu::createWithArray(items);
    menu->setPosition(0, 0);
    menu->setTouchPriority(kControlsPriority);
    // As children of the bubble the buttons appear and disappear with it, so they are not offered
    // during narration.
    textBubble->addChild(menu, kControlsZ);
    controls_ = menu;
    showControls();
}

// Sets both pictures from the shared flags, so any layer can be brought up to date without knowing
// what changed.
void EventLayer::showControls() {
    if (autoButton_)
        autoButton_->setNormalImage(
            eng::Sprite::create(BoPoint::LB(autoOn ? "button_auto_on.png" : "button_auto.png")));
    if (skipButton_)
        skipButton_->setNormalImage(
            eng::Sprite::create(BoPoint::LB(skipOn ? "button_skip_on.png" : "button_skip.png")));
}

bool EventLayer::autoMode() {
    return autoOn;
}

bool EventLayer::skipMode() {
    return skipOn;
}

void EventLayer::toggleAuto(eng::Ref*) {
    GameAudio::shared().playEffect(31);
    autoOn = !autoOn;
    // Turning one mode on turns the other off; armPace relies on this and looks at skip first.
    if (autoOn) skipOn = false;
    for (EventLayer* layer : playingList()) {
        layer->showControls();
        // Starts the timer for the line already on show, or cancels it if the mode was just turned
        // off.
        layer->armPace();
    }
}

void EventLayer::toggleSkip(eng::Ref*) {
    GameAudio::shared().playEffect(31);
    if (!skipOn && lineShown() && !maySkipLine()) {
        showNotice(BoPoint::caption("skipUnread", "没有读过的内容不能快进"));
        return;
    }
    skipOn = !skipOn;
    if (skipOn) autoOn = false;
    for (EventLayer* layer : playingList()) {
        layer->showControls();
        layer->armPace();
    }
}

// Only the buttons need renewing. Both callers have cancelled their own layer's timer before they
// get here.
void EventLayer::stopSkip() {
    if (!skipOn) return;
    skipOn = false;
    for (EventLayer* layer : playingList()) layer->showControls();
}

bool EventLayer::rowReadBefore() const {
    return EventPace::isReadIn(readBefore_, rowIndex);
}

bool EventLayer::maySkipLine() const {
    return rowReadBefore() || EventPace::skipsUnread();
}

bool EventLayer::lineShown() const {
    const std::string command = EventScript::command(currentRow);
    return (command == "say" && textBubble && textBubble->isVisible()) || (command == "word" && wordCover_);
}

void EventLayer::showNotice(const std::string& text) {
    lastNotice_ = text;
    if (notice_) notice_->removeFromParent();
    eng::Label* label = eng::Label::create(text, kFont, 26);
    label->setColor(kNameColour);
    const eng::Size plate = eng::Sprite::create("bg_subtitle.png")->getContentSize();
    eng::Scale9Sprite* board = eng::Scale9Sprite::create("bg_subtitle.png");
    board->setPreferredSize(
        eng::Size(std::max(plate.width, label->getContentSize().width + 48), plate.height));
    label->setPosition(board->getContentSize().width / 2, board->getContentSize().height / 2);
    board->addChild(label);
    const float bubbleTop = textBubble->getPositionY() + textBubble->getContentSize().height / 2;
    board->setPosition(win().width / 2, bubbleTop + plate.height / 2 + 12);
    addChild(board, kControlsZ + 1);
    notice_ = board;
    std::shared_ptr<bool> alive = alive_;
    board->runAction(eng::Sequence::create(eng::DelayTime::create(1.6f), eng::FadeOut::create(0.3f),
                                           eng::CallFunc::create([this, alive, board] {
                                               if (!*alive) return;
                                               if (notice_ == board) notice_ = nullptr;
                                               board->removeFromParent();
                                           })));
}

void EventLayer::armPace() {
    unschedule("eventPace");
    if (finished_ || (!autoOn && !skipOn)) return;
    const std::string command = EventScript::command(currentRow);
    if (!lineShown()) return;
    if (skipOn) {
        // Skip runs through a line once: one the event comes back to is the player's to read.
        if (entriesInEvent_[rowIndex - 1] > 1) {
            stopSkip();
            return;
        }
        if (!maySkipLine()) {
            stopSkip();  // the first line not read before: the player reads it
            showNotice(BoPoint::caption("skipUnread", "没有读过的内容不能快进"));
            return;
        }
        scheduleOnce(
            "eventPace", [this](float) { paceStep(); }, kSkipStep);
        return;
    }
    // Auto moves dialogue on; narration rolls on by itself.
    if (command != "say") return;
    const std::string text = textLabel ? textLabel->getString() : std::string();
    scheduleOnce(
        "eventPace", [this](float) { paceStep(); }, EventPace::autoDelay(text, EventPace::autoSpeed()));
}

void EventLayer::paceStep() {
    if (finished_) return;
    if (backlogLayer_) {
        // The backlog holds the event where it is; try again once it is closed.
        scheduleOnce(
            "eventPace", [this](float) { paceStep(); }, kSkipStep);
        return;
    }
    // Calls the handlers of a tap, so auto and skip follow the same path as the player, one
    // sentence at a time. The next sentence or line sets the timer again.
    const std::string command = EventScript::command(currentRow);
    if (command == "say")
        bubbleCallF(nullptr);
    else if (command == "word")
        wordCallF(nullptr);
}

void EventLayer::showBacklog(eng::Ref*) {
    // One backlog at a time; the pointer is cleared by the callback given to it below.
    if (backlogLayer_ || finished_) return;
    GameAudio::shared().playEffect(31);
    // The backlog hangs on the root and not on this layer, so it can close after the event is
    // gone; the callback checks alive_ before it touches the member.
    BacklogLayer* layer = BacklogLayer::create(backlog_, [this, alive = alive_] {
        if (*alive) backlogLayer_ = nullptr;
    });
    if (!layer) return;
    backlogLayer_ = layer;
    // On top of the whole screen, over whatever the screen draws above its events (its tips ticker).
    root()->addChild(layer, 1000);
}

bool EventLayer::advanceLine() {
    if (finished_ || backlogLayer_) return false;
    const std::string command = EventScript::command(currentRow);
    if (command == "say" && textBubble && textBubble->isVisibleOnStage()) {
        bubbleCallF(nullptr);
        return true;
    }
    if (command == "word" && wordCover_) {
        wordCallF(nullptr);
        return true;
    }
    return false;
}

bool EventLayer::anyPlaying() {
    for (EventLayer* layer : playingList())
        if (layer->isRunning() && !layer->finished_) return true;
    return false;
}

eng::Menu* EventLayer::question() {
    const std::vector<EventLayer*>& list = playingList();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        EventLayer* layer = *it;
        if (!layer->isRunning() || layer->finished_) continue;
        if (layer->backlogLayer_) return nullptr;
        eng::Menu* menu = layer->choiceMenu;
        return menu && menu->isRunning() && menu->isVisibleOnStage() ? menu : nullptr;
    }
    return nullptr;
}

bool EventLayer::toggleByKey(bool skip) {
    const std::vector<EventLayer*>& list = playingList();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        EventLayer* layer = *it;
        if (!layer->isRunning() || layer->finished_) continue;
        if (layer->backlogLayer_) return false;
        eng::MenuItemSprite* button = skip ? layer->skipButton_ : layer->autoButton_;
        if (!button || !button->isVisibleOnStage() || !button->isEnabled()) return false;
        if (skip)
            layer->toggleSkip(button);
        else
            layer->toggleAuto(button);
        return true;
    }
    return false;
}

bool EventLayer::advanceByKey() {
    const std::vector<EventLayer*>& list = playingList();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        EventLayer* layer = *it;
        if (!layer->isRunning() || layer->finished_) continue;
        return layer->advanceLine();
    }
    return false;
}
