#pragma once
// The host when no application gave one: there is no Java side, so every method is missing, except the
// exit request, which ends the game. The desktop executable installs a fuller one (host/desktop).
#include "host/HostInterface.h"

class DesktopHost : public HostInterface {
  public:
    bool callVoid(const std::string& method) override;
    bool callVoidInt(const std::string& method, int value) override;
    bool callInt(const std::string& method, int& result) override;
    bool callString(const std::string& method, std::string& result) override;
    bool offersMoreGames() const override { return false; }
};
