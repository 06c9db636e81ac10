#pragma once
// Story pictures leaving the game: the album's save button and the desktop host's share both write
// the full picture "cg_ID.jpg" as "cg_ID.png" into the player's pictures folder.
#include <string>

class PhotoFiles {
  public:
    // $XDG_PICTURES_DIR when set, else the XDG_PICTURES_DIR of the user's user-dirs.dirs, else
    // ~/Pictures; with "/Sprout" appended.
    static std::string picturesFolder();
    // Writes picture `id` into the folder (made when missing); false with a log line when the picture
    // cannot be read or written. `path` receives the file written.
    static bool savePhoto(int id, std::string& path);
    // The XDG_PICTURES_DIR line of a user-dirs.dirs text, "$HOME" expanded; empty when there is none.
    static std::string picturesDirOf(const std::string& userDirs, const std::string& home);
};
