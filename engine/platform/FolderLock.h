#pragma once
// One game per data folder: an exclusive lock (flock) on DIR/sprout.lock, held until the process ends
// (the kernel lets go of it when the process dies, however it dies). The file names the holder's process.
#include <string>

namespace eng {

class FolderLock {
  public:
    // Takes the lock of `folder` for this process (true again for the folder it holds). False when another
    // process holds it, with `why` saying who; a folder where no lock file can be made is not refused.
    static bool take(const std::string& folder, std::string& why);
    // Lets go of the lock (tests; a process lets go of it when it ends).
    static void release();
};

}  // namespace eng
