#pragma once
// Whole figures: the girl dressed in any items, the cast by id and age key, and the pictures made of them
// (the paper doll's layers and icons, the cast's frame-sheet pictures, portraits).
#include <string>

#include "illustrator/Pack.h"
#include "illustrator/People.h"
#include "illustrator/Rigs.h"
#include "illustrator/Wardrobe.h"

namespace art {

struct Dressing {
    int outfit = 0, top = 0, back = 0, head = 0;  // 0 = the group's default (head 0 = none)
};

// Draws in body space.
class Figures {
  public:
    Figures(const Items& items, const WardrobeRules& rules) : items_(items), rules_(rules) {}

    // With a rig, `pose` says what the arms do and the rig places the body and the legs.
    std::string girl(int group, const Dressing& d, int emote, Defs& defs, Pose pose = Pose::Stand,
                     const Rig* rig = nullptr) const;
    // Characters of the cast: 1, 3-9, 11-15; 10 the mother, 110 the father.
    std::string person(int id, int ageKey, int emote, Defs& defs, Pose pose = Pose::Stand, bool face = true,
                       const Rig* rig = nullptr) const;
    Body bodyOf(int id, int ageKey) const;
    std::string face(int id, int ageKey, int emote) const;

    Outfit outfitOf(int id) const { return rules_.outfit(id, items_.name(id)); }
    Hairstyle hairOf(int id) const { return rules_.hair(id, items_.name(id), !isBack(id)); }
    Headpiece headOf(int id) const { return rules_.head(id, items_.name(id)); }
    bool isBack(int id) const;

    // The rigged poses of poses.txt (none until set).
    void setRigs(const Rigs* rigs) { rigs_ = rigs; }
    const Rig* rig(const std::string& name) const { return rigs_ ? rigs_->find(name) : nullptr; }

    // Writes every picture of the paper doll and the cast, and the portraits.
    void drawDoll(Pack& pack) const;
    void drawCast(Pack& pack) const;

  private:
    const Items& items_;
    const WardrobeRules& rules_;
    const Rigs* rigs_ = nullptr;
};

// A document that shows the body-space window centred on (cx, cy).
Doc windowDoc(double w, double h, double cx, double cy, double viewW = 0, double viewH = 0);

// The characters with a figure, and their age keys.
struct CastEntry {
    int id;
    int ages;  // 1 or 3
};
extern const CastEntry kCast[];
extern const int kCastCount;

}  // namespace art
