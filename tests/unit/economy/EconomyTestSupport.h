/*
 * Builds a World that resets the director, writes the plists, starts a new game on the player of
 * the shared GameManager and empties the shared reward table. Rows have to be added with setRow
 * after the World exists, since building it clears them. Tests read the screen through textsUnder
 * and showsPicture, which both search the flat node list that collect makes.
 */
#pragma once
// A small world for the store and wardrobe tests: the figure's plists, a short attribute list and
// reward rows for a few items.
#include <string>
#include <vector>

#include "app/GameManager.h"
#include "scene/Director.h"
#include "scene/Node.h"
#include "state/Catalog.h"
#include "state/GameState.h"
#include "state/Player.h"
#include "story/StoryTestSupport.h"

namespace economy_test {

inline const char* attributeNamesPlist() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
           "<key>iq</key><string>智力</string><key>glamour</key><string>魅力</string>"
           "<key>sin</key><string>淘气</string><key>tired</key><string>疲劳</string>"
           "<key>coins</key><string>金币</string></dict></plist>";
}

// A reward row: "name", "coins" and attribute columns.
inline void setRow(const std::string& id, const std::vector<std::pair<std::string, std::string>>& cells) {
    Dict row;
    row.set("id", id);
    for (const auto& [key, value] : cells) row.set(key, value);
    Catalog::shared().rewardTable.set(id, row);
}

// Every node under `root` (depth first).
inline void collect(eng::Node* root, std::vector<eng::Node*>& out) {
    // A child goes in before its own children and root itself is left out, so textsUnder gives a
    // parent's text ahead of the texts inside it.
    for (eng::Node* child : root->getChildren()) {
        out.push_back(child);
        collect(child, out);
    }
}

inline std::vector<std::string> textsUnder(eng::Node* root) {
    std::vector<eng::Node*> nodes;
    collect(root, nodes);
    std::vector<std::string> texts;
    for (eng::Node* n : nodes)
        if (!n->displayedText().empty()) texts.push_back(n->displayedText());
    return texts;
}

inline bool showsPicture(eng::Node* root, const std::string& picture) {
    std::vector<eng::Node*> nodes;
    collect(root, nodes);
    for (eng::Node* n : nodes)
        if (n->pictureName() == picture) return true;
    return false;
}

class World {
  public:
    World() {
        eng::Director::instance().reset();
        files.useFixtures("story/figure");
        files.write("AttributeName.plist", attributeNamesPlist());
        gm = GameManager::shareGameManager();
        player = gm->player.get();
        player->newGameFile();
        Catalog::shared().rewardTable.clear();
        GameState::store().storeFromEvent = 0;
    }
    ~World() {
        // This body runs before the members are destroyed, so the pool is drained and the director
        // reset while the files and the log capture still exist.
        eng::AutoreleasePool::drain();
        eng::Director::instance().reset();
    }
    story_test::LogCapture log;
    story_test::TempWorld files;
    GameManager* gm = nullptr;
    Player* player = nullptr;
};

}  // namespace economy_test
