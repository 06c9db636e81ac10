#pragma once
// The names screens ask the router for (ScreenRouter); app/ registers what each one builds. The driver's
// goto takes them too.
namespace screen {

// Scenes.
inline constexpr char kTitle[] = "title";
inline constexpr char kOpening[] = "opening";
inline constexpr char kHelp[] = "help";
inline constexpr char kNaming[] = "naming";
inline constexpr char kCallName[] = "call-name";
inline constexpr char kHub[] = "hub";
inline constexpr char kPlanner[] = "planner";
inline constexpr char kMonth[] = "month";
inline constexpr char kStatus[] = "status";
inline constexpr char kWardrobe[] = "wardrobe";
inline constexpr char kMainStore[] = "main-store";
inline constexpr char kCandyStore[] = "candy-store";
inline constexpr char kPropStore[] = "prop-store";
inline constexpr char kFestival[] = "festival";
inline constexpr char kWheel[] = "lucky-wheel";
inline constexpr char kCards[] = "card-game";
inline constexpr char kTownMap[] = "town-map";
inline constexpr char kPlace[] = "place";
inline constexpr char kAbroad[] = "abroad";
inline constexpr char kEndings[] = "endings";
inline constexpr char kAlbum[] = "photo-album";
// A story event as a scene of its own (RouteArgs::number: the event id; RouteArgs::then: the screen it
// leads to when it ends, none to go back to the scene underneath).
inline constexpr char kEventScene[] = "event-scene";

// Overlays.
inline constexpr char kSettings[] = "settings";
// RouteArgs::number: 1 when opened from a playthrough (saving allowed), 0 from the title.
inline constexpr char kSlots[] = "slots";
inline constexpr char kMissions[] = "missions";
inline constexpr char kFollowReward[] = "follow-reward";
// A story event over a screen (RouteArgs::number: the event id, RouteArgs::figure: the figure).
inline constexpr char kEvent[] = "event";

}  // namespace screen
