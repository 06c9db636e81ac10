#pragma once
// Story events in the desktop host: --event ID starts the game in one event, and finish-events answers
// the events on stage (sprout installs the hook at start-up, see EventDriverHookRegistrar.cpp).
#include <string>

// Replaces the first scene by story event `id` played as a scene of its own, on the saved playthrough
// (or a fresh one when there is no save); when the event ends the game goes to the title screen.
// False, with a log line, when `id` is not an event id (the game then starts as usual).
bool startWithEvent(const std::string& id);

// Lets the driver's finish-events answer the event layers on stage.
void installStoryEventHook();
