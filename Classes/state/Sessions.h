#pragma once
// Values one screen leaves for another during a visit; none of them is saved.

// A trip into town (or abroad): the place chosen, the steps taken, the lucky wheel's one-time flag, and
// the price paid for a festival game (the wheel, the cards) not played yet, given back if she leaves it.
struct OutingSession {
    int outingPlace = 0;
    int outingSteps = 0;
    unsigned char wheelFlag = 0;
    int gamePaid = 0;
    unsigned char backUnvisited = 0;  // she left a place without doing anything there: no greeting again
};

// The main store: its open tab (1 hair, 2 head dress, 3 clothes) and whether the month's run opened it.
struct StoreSession {
    int storeTab = 1;
    int storeFromEvent = 0;
};

// What the main hub finds when it enters, or hands on: its first entry, whether it arrives through a
// fade (after the naming screens), a return from the wardrobe, a mission to collect, the festival chosen
// and the figure's scale for the wardrobe.
struct HubSession {
    unsigned char firstMainEntry = 1;
    unsigned char fadeToMain = 0;
    unsigned char wardrobeReturn = 0;
    unsigned char missionReady = 0;
    int holidayId = 0;
    float figureScale = 1.0f;
};

// The title's hand-over: a finished playthrough shown again, the settings opened over the title.
struct TitleSession {
    unsigned char replayEnding = 0;
    unsigned char settingsOpen = 0;
};
