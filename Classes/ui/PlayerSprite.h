#pragma once
// A person on stage. The child (id 2) is a layered paper doll: the outfit is the figure's own picture,
// hair sits behind and above it, a head dress on top and a face layer, all chosen by age group from the
// outfit recorded in the player's `dress`. Any other character is one body frame of its own sheet plus
// a face layer.
#include <string>

#include "sprites/Sprite.h"

class Player;

class PlayerSprite : public eng::Sprite {
  public:
    static constexpr int kChild = 2;

    // `age` is accepted for the callers' sake; the age group always comes from the player record.
    // nullptr when another character's body frame is missing.
    static PlayerSprite* newWithIDAgeEmoteNictation(int id, int age, int emote, bool blink);
    bool initWithIDAgeEmoteNictation(int id, int age, int emote, bool blink);
    ~PlayerSprite() override;
    const char* className() const override { return "PlayerSprite"; }

    // Child only: shows the recorded outfit, hair and head dress, writing repaired values into `dress`.
    void dressUp();
    // Replaces the hair layers (a whole hairdo when isSuit: no back).
    void setHair(int top, int back, bool isSuit);
    // Replaces the head dress; 0 removes it. The figure's own head-dress value is left as it is.
    void setHeadDress(int n);
    void setEmote(int e);
    // Child only, n != 0: shows outfit n without recording it (trying on).
    void setDress(int n);

    // The age key of picture names: characters 4, 7 and 9 exist in one age only.
    static int ageKeyFor(int id, int ageGroup);

    int characterId() const { return characterId_; }
    int ageGroup() const { return ageGroup_; }
    int emote() const { return emote_; }
    int dress() const { return dress_; }
    int headDress() const { return headDress_; }
    eng::Sprite* emoteLayer() const { return emoteLayer_; }
    eng::Sprite* headDressLayer() const { return headDressLayer_; }
    eng::Sprite* hairTopLayer() const { return hairTopLayer_; }
    eng::Sprite* hairBackLayer() const { return hairBackLayer_; }
    eng::Sprite* hairBackFrontLayer() const { return hairBackFrontLayer_; }
    const eng::Point& emotePosition() const { return emotePosition_; }

  private:
    std::string sheetName() const;
    void loadSheet();
    std::string faceFrame(int e) const;
    void removeHairLayers();
    // A picture layer when the picture exists, else nullptr (no log line).
    eng::Sprite* optionalPicture(const std::string& name) const;

    Player* player_ = nullptr;
    int characterId_ = 0;
    int ageGroup_ = 1;
    int emote_ = 0;
    int dress_ = 0;
    int headDress_ = 0;
    eng::Sprite* emoteLayer_ = nullptr;
    eng::Point emotePosition_;
    eng::Sprite* headDressLayer_ = nullptr;
    eng::Sprite* hairTopLayer_ = nullptr;
    eng::Sprite* hairBackLayer_ = nullptr;
    eng::Sprite* hairBackFrontLayer_ = nullptr;
    std::string loadedSheet_;
};
