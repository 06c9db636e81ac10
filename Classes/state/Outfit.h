#pragma once
// What the child wears and what putting one item on does. The attributes always carry the bonuses of
// the items worn, no more and no less: wearing compares the bonuses of the whole outfit before and
// after (outfit, hair top, hair back, head dress), so an item the change takes off with it (the back
// under a suit, a suit replaced by the plain top) gives its bonus back, and changing back and forth to
// the same outfit leaves every attribute where it was. The wardrobe and the main store both wear
// through here.
#include <string>

#include "data/OrderedDict.h"

class Player;

class Outfit {
  public:
    enum class Slot { None, Clothes, HeadDress, Top, Back, Suit };

    // The item lists of "Clothes.plist", "accessories.plist" and "toufa.plist", all age groups.
    static Outfit load();

    // The slot an item fills, from the lists (a suit is also listed as a top: it counts as a suit).
    Slot slotOf(const std::string& id) const;
    bool isSuit(const std::string& id) const;

    // `dress` after putting `id` on in `slot`, for a child of age group `ageGroup`:
    // - a suit is worn alone ("hairback" "0");
    // - a back over a suit brings the plain default top of the age group;
    // - a plain top over a suit brings the default back of the age group;
    // - the worn head dress again takes it off ("0").
    Dict dressAfter(const Dict& dress, const std::string& id, Slot slot, int ageGroup) const;

    // Puts `id` on: `dress` as dressAfter gives it, the attributes moved by the bonus difference of the
    // whole outfit, each kept within 0..999. Returns the changes (attribute key -> signed whole number,
    // non-zero only) in the order of "AttributeName.plist".
    Dict wear(Player& player, const std::string& id, Slot slot) const;

    // After `dress` changed from `before` by other means (the figure fitting the outfit to a new age
    // group): the attributes follow the bonus difference, within 0..999. Returns the changes.
    static Dict follow(Player& player, const Dict& before);

    // The summed bonuses of the items `dress` names, attribute key -> value, without "coins". The
    // current reward record is left as it was.
    static OrderedDict<std::string, int> bonusOf(const Dict& dress);

    // Default outfit, hair top and hair back of an age group (1..3; others as group 1).
    static int defaultOutfit(int ageGroup);
    static int defaultHairTop(int ageGroup);
    static int defaultHairBack(int ageGroup);

    // The dress keys of the four slots.
    static const char* const kSlotKeys[4];

  private:
    StringArray clothes_, heads_, tops_, backs_, suits_;
};
