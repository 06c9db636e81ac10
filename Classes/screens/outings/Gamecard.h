#pragma once
// The fortune card draw of the festivals: a fan of 40 face-down cards; the player touches one, the fan
// fades, and a randomly drawn card grows in the middle and turns over to show its number, suit and a
// fortune from "fortune-telling.csv". A touch after that plays the closing event and returns to the hub.
#include <vector>

#include "base/Types.h"
#include "data/OrderedDict.h"
#include "ui/ScreenOf.h"

namespace eng {
class Menu;
}  // namespace eng
class CardSprite;
class Player;

class Gamecard : public ScreenOf<Gamecard> {
  public:
    static constexpr int kCardCount = 40;

    bool init() override;

    void onEventFin(EventOverlay* layer) override;
    // Before she plays: back to the hub, the price given back.
    void leaveUnplayed(eng::Ref* sender);
    void keyBackClicked() override;
    bool offersWayBack() const { return wayBack_ != nullptr; }

    // Deals the fan (after the introduction).
    void initCards();
    // The fan cards can be touched (after the deal).
    void openEnable(eng::Node* sender);
    // A fan card was touched: the fan fades and the drawn card comes up and turns over.
    void openCard(eng::Ref* sender);
    // Draws a card: [card number, suit number, fortune] (the fortune only when the table has the pair).
    StringArray changeTalk();
    void nexttime(eng::Node* sender);
    // The drawn card waits for a tap anywhere; that tap plays the closing event.
    void changeTouchenable(eng::Node* sender);
    void closeDraw();

    // The card of two draws of the 48-bit generator: number 1..26, and a suit that is 1 or 3 for the
    // numbers up to 13 and 2 or 4 above.
    static void cardFor(long numberDraw, long suitDraw, int& number, int& suit);
    // The fortune of a card in `table` (rows of [number, suit, text]); empty when there is none.
    static std::string fortuneFor(const std::vector<StringArray>& table, int number, int suit);
    // The fortune-teller's advice for a card (the event of the row's fourth cell), which follows from the
    // fortune drawn; `fallback` when the row names none.
    static int adviceFor(const std::vector<StringArray>& table, int number, int suit, int fallback);
    // The rows of "fortune-telling.csv" after its header.
    static std::vector<StringArray> loadFortunes();

    eng::Menu* cardMenu() const { return cardMenu_; }
    CardSprite* drawnCard() const { return drawnCard_; }
    const std::vector<StringArray>& fortunes() const { return fortunes_; }

  private:
    Player* player_ = nullptr;
    eng::Size winSize_;
    std::vector<StringArray> fortunes_;
    eng::Menu* cardMenu_ = nullptr;
    CardSprite* drawnCard_ = nullptr;
    bool leaving_ = false;
    eng::Menu* wayBack_ = nullptr;
    eng::Menu* tapToClose_ = nullptr;
    void showWayBack();
    void hideWayBack();
    bool closing_ = false;
    int closingEvent_ = 0;  // the advice of the card drawn
};
extern template class ScreenOf<Gamecard>;
