#pragma once
// The hub's missions window as the hub and the follow pop-up see it; the missions screen (opened
// through the router) is one.
class MissionsPanel {
  public:
    virtual ~MissionsPanel() = default;
    virtual bool hasMissions() const = 0;
    // Checks the listed missions again; true when any is fulfilled.
    virtual bool detectMissions() = 0;
    virtual void showWindow() = 0;
};
