/*
 * Runs the whole drawing job: reads four text files, loads the rules and poses from them, then
 * draws figures, backgrounds, stories and games into the pack. Later steps take the objects built
 * by earlier ones, so the order matters. A step that reports failure ends the run with false, and
 * the pack keeps what was added before it.
 */
#include "illustrator/Artwork.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "illustrator/Figures.h"
#include "illustrator/Games.h"
#include "illustrator/Scenery.h"
#include "illustrator/Wardrobe.h"

namespace art {

namespace {

bool readFile(const std::filesystem::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

}  // namespace

bool drawEverything(const std::string& srcDir, Pack& pack) {
    const std::filesystem::path dir = std::filesystem::path(srcDir) / "art" / "illustrations";
    std::string wardrobeText, backgroundsText, scenesText, posesText;
    for (auto [file, text] : {std::pair{"wardrobe.txt", &wardrobeText},
                              {"poses.txt", &posesText},
                              {"backgrounds.txt", &backgroundsText},
                              {"scenes.txt", &scenesText}}) {
        if (!readFile(dir / file, *text)) {
            pack.problems.push_back("cannot read " + (dir / file).string());
            return false;
        }
    }
    WardrobeRules rules;
    if (!rules.load(wardrobeText, pack.problems)) return false;
    // No result is tested here, so a problem with the items does not by itself stop the run.
    const Items items = loadItems(srcDir, pack.problems);
    Rigs rigs;
    if (!rigs.load(posesText, pack.problems)) return false;
    Figures figures(items, rules);
    // Figures is handed the address of rigs, which is declared first and so outlives it.
    figures.setRigs(&rigs);
    figures.drawDoll(pack);
    figures.drawCast(pack);

    Scenery scenery(figures);
    if (!scenery.loadBackgrounds(backgroundsText, pack.problems)) return false;
    drawBackgrounds(scenery, pack);
    if (!drawStories(scenery, scenesText, pack)) return false;
    drawGames(figures, scenery, items, pack);
    return true;
}

}  // namespace art
