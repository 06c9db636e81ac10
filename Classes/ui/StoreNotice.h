#pragma once
// Notices about the saved game: the store was damaged and a copy restored, every copy was unreadable and
// the game starts empty, the store cannot be written now (and why), a save did not reach the disk (the
// last good save stays), or the host keeps nothing once the game closes (a browser's private window).
// A notice is a strip across the top of the screen for a few seconds, over whichever scene runs; touches
// pass through it.
#include <string>

class StoreNotice {
  public:
    // Hooks the store's failed writes and takes the notice of how the store opened (shown by
    // showPending, on the title screen).
    static void install();
    // The host keeps no saves once the game closes (told before install).
    static void setSavesNotKept(bool notKept);
    static void showPending();
    static void show(const std::string& text);

    // The notice text for the store's state at open: empty when it opened sound.
    static std::string openText();
    // The text shown last (tests, the driver).
    static const std::string& lastShown();
};
