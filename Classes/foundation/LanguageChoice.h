#pragma once
// The player's choice of language, made in the title's settings: kept in the store (the desktop host
// starts in it when no --language is given), then the host starts the game again in it (the page
// reloads, fetching that language's packages) or, with no such host, the title comes back in it.
class LanguageChoice {
  public:
    static constexpr const char* kPrefKey = "language";
    static void choose(int language);
};
