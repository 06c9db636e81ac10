#pragma once
// A screen whose files have not all come yet (the page downloads the pack in pieces) waits for them:
// a spinner over the running scene takes the touches meanwhile, and the screen opens once they are
// there. Without pending files nothing waits.
#include <functional>
#include <string>

class ArrivalWait {
  public:
    // True when screen `screen` has to wait; `open` then runs once its files are there (a later wait
    // takes the place of one still waiting).
    static bool deferred(const std::string& screen, std::function<void()> open);
    // A screen waits now.
    static bool waiting();
};
