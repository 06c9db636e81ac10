#pragma once
// The host of the desktop build: there is no Java side, so every method is missing, except the exit
// request, which ends the game.
#include "host/HostInterface.h"

class DesktopHost : public HostInterface {
  public:
    bool callVoid(const std::string& method) override;
    bool callVoidInt(const std::string& method, int value) override;
    bool callInt(const std::string& method, int& result) override;
    bool callString(const std::string& method, std::string& result) override;
};
