#pragma once
// What the game asks of the application that hosts it: static methods of the host's bridge class,
// called by name. Every call returns false when the host has no such method (nothing was done, and any
// result is left as it was).
#include <string>

class HostInterface {
  public:
    virtual ~HostInterface() = default;

    virtual bool callVoid(const std::string& method) = 0;                         // ()V
    virtual bool callVoidInt(const std::string& method, int value) = 0;           // (I)V
    virtual bool callInt(const std::string& method, int& result) = 0;             // ()I
    virtual bool callString(const std::string& method, std::string& result) = 0;  // ()Ljava/lang/String;
    // Whether "more games" leads anywhere: a host without a page to show hides the title's button.
    virtual bool offersMoreGames() const { return true; }
};
