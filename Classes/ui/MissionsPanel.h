#pragma once
// The hub's missions window as the hub and the follow pop-up see it; the missions screen (opened
// through the router) is one.
class MissionsPanel {
  public:
    virtual ~MissionsPanel() = default;
    virtual bool hasMissions() const = 0;
    // Checks the listed missions again; true when any is fulfilled.
    virtual bool detectMissions() = 0;
    // True while a listed mission is fulfilled and its reward waits to be collected (checked now).
    virtual bool rewardWaiting() const = 0;
    virtual void showWindow() = 0;
};
