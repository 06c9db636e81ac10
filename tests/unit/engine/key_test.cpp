// The back, menu and tab keys go to the layer on top: the one that started hearing them last.
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "input/KeyDispatcher.h"
#include "scene/Layer.h"
#include "scene/Scene.h"

namespace {

struct KeyLayer : eng::Layer {
    std::vector<std::string>* heard = nullptr;
    std::string name;
    bool closesOnBack = false;
    void keyBackClicked() override {
        heard->push_back(name + ".back");
        if (closesOnBack) removeFromParent();
    }
    void keyMenuClicked() override { heard->push_back(name + ".menu"); }
    bool hasTabs = false;
    bool keyTabClicked(int direction) override {
        if (!hasTabs) return false;
        heard->push_back(name + (direction > 0 ? ".tab+" : ".tab-"));
        return true;
    }
};

class KeyTest : public EngineTest {
  protected:
    KeyLayer* add(eng::Node* parent, const std::string& name, bool closesOnBack = false) {
        auto* layer = eng::createObject<KeyLayer>();
        layer->heard = &heard;
        layer->name = name;
        layer->closesOnBack = closesOnBack;
        layer->setKeypadEnabled(true);
        parent->addChild(layer);
        return layer;
    }
    static bool press(eng::KeyDispatcher::Key key) {
        return eng::Director::instance().keyDispatcher().dispatch(key);
    }
    std::vector<std::string> heard;
};

TEST_F(KeyTest, OnePressReachesTheLayerOnTopOnly) {
    eng::Scene* scene = eng::Scene::create();
    eng::Director::instance().runWithScene(scene);
    frames(1);
    KeyLayer* screen = add(scene, "screen");
    eng::Ptr<KeyLayer> popup(add(screen, "popup", true));  // kept to look at once it closed
    press(eng::KeyDispatcher::Key::Menu);
    // The pop-up closes on this press; the screen it uncovers does not take the same press.
    press(eng::KeyDispatcher::Key::Back);
    EXPECT_EQ(popup->getParent(), nullptr);
    press(eng::KeyDispatcher::Key::Back);
    // A layer that stops hearing keys hands them to the one under it.
    KeyLayer* panel = add(scene, "panel");
    panel->setKeypadEnabled(false);
    press(eng::KeyDispatcher::Key::Back);
    EXPECT_EQ(heard, (std::vector<std::string>{"popup.menu", "popup.back", "screen.back", "screen.back"}));
}

TEST_F(KeyTest, NoLayerHearingKeysIsNoFault) {
    EXPECT_FALSE(press(eng::KeyDispatcher::Key::Back));
    EXPECT_TRUE(heard.empty());
}

// A tab key reaches the top layer only; one without tabs says so (the host then pages a list) rather
// than handing the key to the screen beneath it.
TEST_F(KeyTest, TabKeysGoToTheTopLayerWhichMayHaveNone) {
    using Key = eng::KeyDispatcher::Key;
    eng::Scene* scene = eng::Scene::create();
    eng::Director::instance().runWithScene(scene);
    frames(1);
    KeyLayer* screen = add(scene, "screen");
    screen->hasTabs = true;
    EXPECT_TRUE(press(Key::TabNext));
    EXPECT_TRUE(press(Key::TabPrevious));
    KeyLayer* popup = add(screen, "popup");
    EXPECT_FALSE(press(Key::TabNext));
    popup->removeFromParent();
    EXPECT_TRUE(press(Key::TabNext));
    EXPECT_EQ(heard, (std::vector<std::string>{"screen.tab+", "screen.tab-", "screen.tab+"}));
}

}  // namespace
