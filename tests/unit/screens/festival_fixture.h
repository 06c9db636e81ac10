#pragma once
// A stage for the festival, mini-game, ending and album screens: a fresh director, preference store and
// content directory (event scripts are absent, so every event ends on its first frame as "fin" would),
// a fresh playthrough, and helpers to find what the screens put on stage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../story/StoryTestSupport.h"
#include "app/GameManager.h"
#include "audio/AudioEngine.h"
#include "foundation/BoPoint.h"
#include "menu/Menu.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "screens/story/EventLayer.h"
#include "state/Catalog.h"
#include "state/GameState.h"

namespace festival_test {

class ScreenFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Director& director = eng::Director::instance();
        director.reset();
        director.setDesignResolution(640, 960);
        BoPoint::saveBoolToXML(true, "ismusic");
        gm = GameManager::shareGameManager();
        gm->player->newGameFile();
        gm->player->coins = 0;
        gm->player->lastEnding = 0;
        gm->player->albumCg1.clear();
        gm->player->albumCg2.clear();
        gm->player->albumEndings.clear();
        GameState::hub().holidayId = 0;
        GameState::outing().wheelFlag = 0;
        GameState::title().replayEnding = 0;
        Catalog::shared().celebrationTable.clear();
        eng::AudioEngine::instance().resetCounters();
    }
    void TearDown() override { eng::Director::instance().reset(); }

    // Runs `scene` and lets it enter the stage.
    void show(eng::Scene* scene) {
        eng::Director::instance().runWithScene(scene);
        story_test::advance(1.0f / 60);
    }

    // The first layer of the running scene, when it is of class `name`.
    eng::Node* screen(const std::string& name) const {
        eng::Scene* running = eng::Director::instance().runningScene();
        if (!running || running->getChildren().empty()) return nullptr;
        eng::Node* layer = running->getChildren().front();
        return name == layer->className() ? layer : nullptr;
    }

    static bool eventPlaying(int id) {
        for (EventLayer* event : EventLayer::playing())
            if (event->eventId == id && !event->isFinished()) return true;
        return false;
    }

    static int effectPlays(int n) {
        return eng::AudioEngine::instance().effectPlays("music_" + std::to_string(n) + ".mp3");
    }

    // Every visible, enabled menu item under `root` that shows picture `name`.
    static std::vector<eng::MenuItem*> itemsShowing(eng::Node* root, const std::string& name) {
        std::vector<eng::MenuItem*> found;
        collect(root, name, found);
        return found;
    }

    story_test::LogCapture log;
    story_test::TempWorld world;
    GameManager* gm = nullptr;

  private:
    // The picture of a node or its children, leaving out menus inside it (the buttons of a photo).
    static bool shows(const eng::Node* node, const std::string& name) {
        if (node->pictureName() == name) return true;
        for (const eng::Node* child : node->getChildren())
            if (!dynamic_cast<const eng::Menu*>(child) && shows(child, name)) return true;
        return false;
    }
    static void collect(eng::Node* node, const std::string& name, std::vector<eng::MenuItem*>& found) {
        if (!node->isVisible()) return;
        if (auto* item = dynamic_cast<eng::MenuItem*>(node))
            if (item->isEnabled() && shows(item, name)) found.push_back(item);
        for (eng::Node* child : node->getChildren()) collect(child, name, found);
    }
};

}  // namespace festival_test
