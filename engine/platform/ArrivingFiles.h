#pragma once
// Content files that come after the game has started (the page downloads its pack in pieces): which are
// still on their way, and which families of files each screen shows, so that a screen can wait until
// its pictures are there. Without a list nothing is pending.
//
// The list, a line each ('#' starts a comment):
//   file NAME                  NAME comes later
//   needs SCREEN WHAT...       screen SCREEN shows these files (a name with a dot) and files of these
//                              families (a name without, see family())
// A screen the list names no needs for waits for every pending file.
#include <functional>
#include <map>
#include <set>
#include <string>

namespace eng {

class ArrivingFiles {
  public:
    // Replaces what was known; a line it cannot read is logged and skipped.
    void load(const std::string& text);
    // Forgets the pending files `present` says are there now.
    void refresh(const std::function<bool(const std::string&)>& present);

    bool isPending(const std::string& name) const { return pending_.count(name) != 0; }
    size_t pendingCount() const { return pending_.size(); }
    // Pending files screen `screen` may show: those it names, and those of the families it names.
    size_t pendingFor(const std::string& screen) const;

    // The family of a file: its name without the extension, a "_ft" language mark and everything from
    // the first digit on, and without trailing '_' ("cg_12s_ft.png" and "cg_7.jpg" are both "cg").
    static std::string family(const std::string& name);

  private:
    std::set<std::string> pending_;
    std::map<std::string, std::set<std::string>> needs_;
};

}  // namespace eng
