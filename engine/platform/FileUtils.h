#pragma once
// Finds content files through an ordered search path and reads them whole.
#include <ostream>
#include <string>
#include <vector>

#include "platform/ArrivingFiles.h"

namespace eng {

class FileUtils {
  public:
    // The current engine context's.
    static FileUtils& instance();

    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }

    // The first existing file named `name` in the search path (absolute names are taken as they are);
    // empty when there is none.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

    // Reads a content file whole. On failure logs "missing file NAME" and returns false.
    bool getContents(const std::string& name, std::string& out) const;
    // The data folder the host named (empty, logged, when it named none).
    const std::string& writablePath() const;
    // Names the data folder and creates it.
    void setWritablePath(const std::string& path);
    // The user's own data folder: $XDG_DATA_HOME/sprout, else ~/.local/share/sprout.
    static std::string defaultWritablePath();

    // Plain file helpers on real paths.
    static bool readFile(const std::string& path, std::string& out);
    // Writes through a temporary file of its own beside `path`, fsync and rename, then syncs the folder,
    // so a crash leaves the old or the new file whole and writers racing on one file each leave a whole
    // one. The folder must exist.
    static bool writeFileAtomically(const std::string& path, const std::string& data);
    static bool makeDirectories(const std::string& path);
    static bool exists(const std::string& path);

    // The content files still on their way (see ArrivingFiles), refreshed against the search path.
    ArrivingFiles& arriving() { return arriving_; }
    void refreshArriving();

    // Writes "file NAME" for each content file found by name, and the lines given to traceNote (the
    // site's build learns from it which files each screen reads); null for none.
    void setTrace(std::ostream* out) { trace_ = out; }
    void traceNote(const std::string& line) const {
        if (trace_) *trace_ << line << '\n';
    }

  private:
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
    ArrivingFiles arriving_;
    std::ostream* trace_ = nullptr;
};

}  // namespace eng
