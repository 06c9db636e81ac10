#pragma once
// The set-up the screen tests share: a fresh stage at 640 x 960, the game manager with a new game and
// world in slot 0, and the stage torn down after each test. A fixture's own members (a TempWorld with
// the test's store and content) are built before this set-up runs.
#include <gtest/gtest.h>

#include "app/GameManager.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "state/Player.h"
#include "story/StoryTestSupport.h"

class GameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        freshStage();
        gm = GameManager::shareGameManager();
        player = gm->player.get();
        player->slotIndex = 0;
        player->newGameFile();
        player->newWorld();
    }
    void TearDown() override { eng::Director::instance().reset(); }

    static void freshStage() {
        eng::Director& director = eng::Director::instance();
        director.reset();
        director.setDesignResolution(640, 960);
    }
    // Runs `scene` (in place of the running one, if any), lets it enter and returns its first layer.
    template <class T = eng::Node>
    static T* show(eng::Scene* scene) {
        eng::Director& director = eng::Director::instance();
        if (director.runningScene())
            director.replaceScene(scene);
        else
            director.runWithScene(scene);
        story_test::advance(1.0f / 60);
        return scene->getChildren().empty() ? nullptr : dynamic_cast<T*>(scene->getChildren().front());
    }

    GameManager* gm = nullptr;
    Player* player = nullptr;
};
