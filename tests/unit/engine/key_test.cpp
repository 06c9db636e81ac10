// The back and menu keys go to the layer on top: the one that started hearing them last.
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
    static void press(eng::KeyDispatcher::Key key) {
        eng::Director::instance().keyDispatcher().dispatch(key);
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
    press(eng::KeyDispatcher::Key::Back);
    EXPECT_TRUE(heard.empty());
}

}  // namespace
