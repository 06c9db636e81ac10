// Frame sheets held by screens across scene changes.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/BoPoint.h"
#include "media/RenderFixture.h"
#include "ui/BOLayer.h"
#include "ui/FrameSheets.h"

using namespace media_test;

namespace {

// A screen that draws from the sheets it is given.
class SheetScreen : public BOLayer {
  public:
    static SheetScreen* create(std::vector<SheetSet::Sheet> sheets) {
        return eng::createObject<SheetScreen>(std::move(sheets));
    }
    using BOLayer::init;
    bool init(std::vector<SheetSet::Sheet> sheets) {
        if (!BOLayer::init()) return false;
        useSheets(std::move(sheets));
        return true;
    }
    using BOLayer::addSheet;
};

class ScreenSheetsTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        SDL_Surface* s = makePicture(32, 16, [](int, int) { return kRed; });
        IMG_SavePNG(s, content.file("ui.png").c_str());
        SDL_FreeSurface(s);
        for (const char* name : {"shared", "hub", "store", "anim", "hub_ft"})
            content.write(std::string(name) + ".plist",
                          "<plist><dict><key>frames</key><dict><key>" + std::string(name) +
                              ".png</key><dict><key>frame</key><string>{{0,0},{16,16}}</string></dict></dict>"
                              "<key>metadata</key><dict><key>textureFileName</key><string>ui.png</string>"
                              "</dict></dict></plist>");
    }
    static bool loaded(const std::string& name) {
        return eng::SpriteFrameCache::instance().hasSpriteFrame(name + ".png");
    }
    // Replaces the running scene by one holding `screen`, built before the old scene leaves.
    void show(BOLayer* screen) {
        eng::Scene* next = eng::Scene::create();
        next->addChild(screen);
        eng::Director::instance().replaceScene(next);
        step(0);
    }

    TempContent content;
};

TEST_F(ScreenSheetsTest, SheetsStayWhileAnyScreenHoldsThem) {
    show(SheetScreen::create({SheetSet::kept("shared.plist"), {"hub.plist"}}));
    ASSERT_TRUE(loaded("hub"));
    // A second hub is built while the first is still on the stage: the first one's leaving keeps the sheet.
    show(SheetScreen::create({SheetSet::kept("shared.plist"), {"hub.plist"}}));
    EXPECT_TRUE(loaded("hub"));
    EXPECT_EQ(1, FrameSheets::holders("hub.plist"));
    // A store: the hub's sheet goes with the last hub, the shared one stays.
    show(SheetScreen::create({{"store.plist"}}));
    EXPECT_FALSE(loaded("hub"));
    EXPECT_TRUE(loaded("store"));
    EXPECT_TRUE(loaded("shared"));
    EXPECT_EQ(0, FrameSheets::holders("shared.plist"));
    // Something dropped the shared sheet: the next screen that lists it loads it again.
    eng::SpriteFrameCache::instance().removeSpriteFramesFromFile("shared.plist");
    show(SheetScreen::create({SheetSet::kept("shared.plist")}));
    EXPECT_TRUE(loaded("shared"));
    EXPECT_FALSE(loaded("store"));
}

TEST_F(ScreenSheetsTest, SheetsAddedWhilePlayingGoWithTheScreen) {
    SheetScreen* month = SheetScreen::create({});
    show(month);
    month->addSheet("anim.plist");
    month->addSheet("anim.plist");
    EXPECT_TRUE(loaded("anim"));
    EXPECT_EQ(1, FrameSheets::holders("anim.plist"));
    show(SheetScreen::create({}));
    EXPECT_FALSE(loaded("anim"));
    EXPECT_EQ(0, FrameSheets::holders("anim.plist"));
}

TEST_F(ScreenSheetsTest, AScreenThatNeverEnteredLetsItsSheetsGo) {
    {
        eng::Ptr<SheetScreen> unused(SheetScreen::create({{"store.plist"}}));
        EXPECT_TRUE(loaded("store"));
    }
    eng::AutoreleasePool::drain();
    EXPECT_FALSE(loaded("store"));
}

// The second language's copies of a sheet's frames are in its variant sheet: held with it in that
// language only, and let go with it.
TEST_F(ScreenSheetsTest, TheSecondLanguageHoldsTheVariantSheetToo) {
    for (int language : {1, 2}) {
        BoPoint::setLanguage(language);
        show(SheetScreen::create({{"hub.plist"}}));
        EXPECT_TRUE(loaded("hub"));
        EXPECT_EQ(language == 2, loaded("hub_ft")) << "language " << language;
        show(SheetScreen::create({{"store.plist"}}));
        EXPECT_FALSE(loaded("hub"));
        EXPECT_FALSE(loaded("hub_ft")) << "language " << language;
    }
    BoPoint::setLanguage(1);
}

}  // namespace
