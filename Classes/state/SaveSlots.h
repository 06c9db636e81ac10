#pragma once
// The three save slots beside the running game. Slot N (1..3) is a slot string under "NFileString", in
// the format of the running game's "0FileString", with its growth history; the world string stays one
// for all slots.
#include <string>

class Player;

class SaveSlots {
  public:
    static constexpr int kCount = 3;

    // What a slot row shows of a slot string.
    struct Summary {
        bool empty = true;
        int year = 0, month = 0, age = 0;
        std::string name;
    };
    // A string without a calendar (empty, or not a slot string) is an empty slot.
    static Summary summarize(const std::string& slotString);
    // "第N年M月" and "NAME　AGE岁" from the interface texts; both "空" for an empty slot.
    static std::string dateLine(const Summary& summary);
    static std::string nameLine(const Summary& summary);

    static bool isSlot(int slot) { return slot >= 1 && slot <= kCount; }
    static Summary summary(int slot);

    // Writes the player's record of this moment as slot `slot`, with the running game's history, in one
    // transaction. False for a slot out of range or a write that failed.
    static bool save(int slot, const Player& player);
    // Copies slot `slot` into the running game ("0FileString" and its history) in one transaction and
    // loads it into `player`. False (nothing changed) for an empty slot or a write that failed.
    static bool load(int slot, Player& player);
};
