#pragma once
// The base of the game's screens: a layer that hears the back and menu keys (keyBackClicked and
// keyMenuClicked, delivered while the keypad is enabled), is told when an event overlay it raised has
// finished, and holds its frame sheets from when it is built until it leaves the stage. Screens derive
// from it through ScreenOf<T> (ui/ScreenOf.h), which gives them create(), scene() and className().
#include <string>
#include <vector>

#include "scene/Layer.h"
#include "ui/FrameSheets.h"

class EventOverlay;

class BOLayer : public eng::Layer {
  public:
    static BOLayer* create();
    bool init() override;
    const char* className() const override { return "BOLayer"; }

    // An event overlay added to this screen played its "fin" row; `layer->eventId` tells which.
    virtual void onEventFin(EventOverlay* layer);

    void onEnter() override;
    void onExit() override;

  protected:
    // The screen's sheets, in loading order: loaded now and on each entry, the held ones let go when
    // the screen leaves (SheetSet::kept marks the shared ones that stay).
    void useSheets(std::vector<SheetSet::Sheet> sheets) { sheets_.use(std::move(sheets)); }
    void addSheet(const std::string& plist) { sheets_.add({plist}); }

  private:
    SheetSet sheets_;
};
