#pragma once
// The frame sheets screens and figures draw from. A sheet one holder holds stays loaded until its last
// holder lets it go, so a screen built while the one it replaces is still on the stage keeps the sheets
// they share. Letting a sheet go drops its frames only; its texture is the texture cache's to keep.
#include <string>
#include <utility>
#include <vector>

namespace eng {
class Sprite;
}  // namespace eng

class FrameSheets {
  public:
    // A sprite of a loaded frame; `localFrame` takes the frame's language variant (BoPoint::LB).
    static eng::Sprite* frame(const std::string& name);
    static eng::Sprite* localFrame(const std::string& name);

    // Loads the frames of `plist` (again, when something dropped them), in the second language with its
    // variant sheet's (the copies of its frames in that language); holders are not counted.
    static void addFrames(const std::string& plist);
    static void dropFrames(const std::string& plist);
    // Loads `plist` (again, when something dropped its frames) and counts one more holder.
    static void hold(const std::string& plist);
    // One holder fewer; the last one drops the sheet's frames.
    static void release(const std::string& plist);
    static int holders(const std::string& plist);
};

// The sheets of one screen, loaded in their order when the set is taken and again on each entry (a
// screen that left meanwhile may have dropped a shared one). Held sheets are let go with the set; kept
// ones, which the screens that follow draw from too, stay loaded.
class SheetSet {
  public:
    struct Sheet {
        std::string plist;
        bool kept = false;
    };
    static Sheet kept(std::string plist) { return {std::move(plist), true}; }

    SheetSet() = default;
    SheetSet(const SheetSet&) = delete;
    SheetSet& operator=(const SheetSet&) = delete;
    ~SheetSet() { release(); }

    // Replaces the set's sheets (letting the old ones go) and takes the new ones.
    void use(std::vector<Sheet> sheets);
    // One more sheet (a screen's animation, say), taken at once when the set is; nothing when listed.
    void add(Sheet sheet);
    // Loads every sheet; the held ones count this set as a holder once, however often it is called.
    void take();
    void release();
    bool taken() const { return taken_; }

  private:
    // Loads the sheet; the first time a held sheet is loaded also counts this set as its holder.
    static void load(const Sheet& sheet, bool firstTime);

    std::vector<Sheet> sheets_;
    bool taken_ = false;
};
