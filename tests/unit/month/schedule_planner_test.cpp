// The planner built in-process on the small month world: the calendar, picking blocks and courses,
// locked courses and their notices, prices, the ill child, the back key and the first visit.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "input/KeyDispatcher.h"
#include "menu/Menu.h"
#include "month/execute_test_world.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "screens/month/ClassSprite.h"
#include "screens/month/ScheduleLayer.h"
#include "screens/month/ScheduleUnitSprite.h"
#include "screens/story/EventLayer.h"
#include "state/GameState.h"
#include "text/Label.h"

namespace {

class SchedulePlannerTest : public month_test::MonthWorldTest {
  protected:
    ScheduleLayer* open() {
        eng::Scene* scene = ScheduleLayer::scene();
        eng::Director::instance().runWithScene(scene);
        story_test::advance(1.0f / 60);
        return dynamic_cast<ScheduleLayer*>(scene->getChildren().front());
    }
    // A stand-in for the button or card the player taps: only its tag is read.
    static eng::Node* tagged(int tag) {
        eng::Node* node = eng::Node::create();
        node->setTag(tag);
        return node;
    }
    void choose(ScheduleLayer* planner, int dayIndex, int category, int course) {
        planner->functionselectDay(planner->dayCells()[dayIndex].get());
        story_test::advance(0.4f);
        planner->selectClass(tagged(category));
        story_test::advance(0.7f);
        planner->selectSubject(tagged(course));
        story_test::advance(0.4f);
    }
    // Presses the back key as the host sends it; true when the planner then gave way to another screen.
    static bool backLeavesThePlanner(ScheduleLayer* planner) {
        eng::Ptr<ScheduleLayer> keep(planner);  // the scene it leaves may free it
        eng::Scene* before = eng::Director::instance().runningScene();
        eng::Director::instance().keyDispatcher().dispatch(eng::KeyDispatcher::Key::Back);
        story_test::advance(1.0f / 60);
        return planner->panelState() == 0 && eng::Director::instance().runningScene() != before;
    }
    static eng::Node* find(eng::Node* node, const std::function<bool(eng::Node*)>& match) {
        if (match(node)) return node;
        for (eng::Node* child : node->getChildren())
            if (eng::Node* found = find(child, match)) return found;
        return nullptr;
    }
    static eng::Node* picture(eng::Node* root, const std::string& name) {
        return find(root, [&](eng::Node* n) { return n->pictureName() == name; });
    }
    // The menu holding the item that shows `name`.
    static eng::Menu* menuOf(eng::Node* root, const std::string& name) {
        eng::Node* node = picture(root, name);
        for (; node; node = node->getParent())
            if (auto* menu = dynamic_cast<eng::Menu*>(node)) return menu;
        return nullptr;
    }
};

TEST_F(SchedulePlannerTest, CalendarFollowsTheMonth) {
    struct Case {
        int year, month, days, firstColumn;
    };
    const Case cases[] = {{1, 1, 31, 1}, {4, 2, 29, 0}, {1, 2, 28, 4}, {1, 4, 30, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "/" + std::to_string(c.month));
        player->year = c.year;
        player->month = c.month;
        ScheduleLayer* planner = open();
        ASSERT_EQ(planner->dayCells().size(), static_cast<size_t>(c.days));
        const eng::Vec2 first = planner->dayCells().front()->getPosition();
        EXPECT_FLOAT_EQ(first.x, 72 + 80 * c.firstColumn);
        EXPECT_FLOAT_EQ(first.y, 608);
        // The last day belongs to block 2 whatever the length of the month.
        planner->functionselectDay(planner->dayCells().back().get());
        EXPECT_EQ(planner->selectedBlock(), 2);
    }
    // January of year 1 opens with one grey day, the 31st of the month before.
    player->year = 1;
    player->month = 1;
    ScheduleLayer* planner = open();
    EXPECT_TRUE(find(planner, [](eng::Node* n) {
        return n->pictureName() == "number_plan_d.png" && n->displayedText() == "31";
    }));
}

TEST_F(SchedulePlannerTest, StartButtonOnlyOnceAllThreeBlocksArePlanned) {
    ScheduleLayer* planner = open();
    choose(planner, 12, 2, 33);
    EXPECT_EQ(GameState::plan().schedule.value(1), "33");
    EXPECT_TRUE(planner->dayCells()[15]->chosen());
    EXPECT_FALSE(planner->dayCells()[5]->chosen());
    choose(planner, 25, 3, 51);
    EXPECT_FALSE(picture(planner, "button_yes.png"));
    EXPECT_TRUE(picture(planner, "button_yes2.png"));
    choose(planner, 0, 1, 1);
    EXPECT_TRUE(picture(planner, "button_yes.png"));
    EXPECT_FALSE(picture(planner, "button_yes2.png"));
    // Planning a block again overwrites it.
    choose(planner, 3, 1, 5);
    EXPECT_EQ(GameState::plan().schedule.value(0), "5");
    EXPECT_EQ(GameState::plan().schedule.size(), 3u);
    // With every panel closed after a choice, the back key leaves the planner.
    EXPECT_TRUE(backLeavesThePlanner(planner));
}

TEST_F(SchedulePlannerTest, LockedCourseShowsItsNoticeAndLeavesThePlan) {
    ScheduleLayer* planner = open();
    choose(planner, 0, 1, 29);
    EXPECT_EQ(planner->panelState(), 3);
    EXPECT_FALSE(GameState::plan().schedule.contains(0));
    EXPECT_TRUE(find(planner, [](eng::Node* n) { return n->displayedText() == "还没开课\n再等等"; }));
    // Back closes the notice first, then the course panel.
    planner->keyBackClicked();
    EXPECT_EQ(planner->panelState(), 2);
    EXPECT_FALSE(picture(planner, "button_gotit.png"));
    planner->keyBackClicked();
    EXPECT_EQ(planner->panelState(), 0);
    // Going out is planned like any open course.
    choose(planner, 0, 3, 52);
    EXPECT_EQ(GameState::plan().schedule.value(0), "52");
    // Then back leaves the planner.
    EXPECT_TRUE(backLeavesThePlanner(planner));
}

// A class she cannot pay this month is refused with a notice, the plan left as it was; a job before
// it pays for it, and a free block is always taken.
TEST_F(SchedulePlannerTest, ABlockSheCannotPayIsRefused) {
    player->coins = 500;  // class 1 costs 30 a day, 300 a block
    ScheduleLayer* planner = open();
    choose(planner, 0, 1, 1);
    EXPECT_EQ(GameState::plan().schedule.value(0), "1");
    choose(planner, 12, 1, 1);
    EXPECT_EQ(planner->panelState(), 3) << "a second block of it is more than 500";
    EXPECT_FALSE(GameState::plan().schedule.contains(1));
    EXPECT_TRUE(picture(planner, "button_gotit.png"));
    planner->onCloseClassAlert(nullptr);
    planner->onCloseSelectClass(nullptr);
    story_test::advance(0.6f);
    choose(planner, 12, 2, 33);  // the neighbours pay 1000 a block
    choose(planner, 25, 1, 1);
    EXPECT_EQ(GameState::plan().schedule.value(2), "1") << "the job before it pays for it";
    choose(planner, 12, 3, 51);
    EXPECT_EQ(GameState::plan().schedule.value(1), "51") << "a free block is never refused";
}

TEST_F(SchedulePlannerTest, ALockedCourseOpensOnceItsEventWasSeen) {
    ScheduleLayer* planner = open();
    EXPECT_FALSE(planner->canOpenClass(34));
    EXPECT_FALSE(planner->canOpenClass(33));
    player->seenEvents.push_back("3801");
    EXPECT_TRUE(planner->canOpenClass(34));
    EXPECT_EQ(player->classLevels.value("34"), "1");
    choose(planner, 0, 2, 34);
    EXPECT_EQ(GameState::plan().schedule.value(0), "34");
}

TEST_F(SchedulePlannerTest, PricesComeFromTheCoursesRow) {
    player->classLevels.set("1", "2");
    ScheduleLayer* planner = open();
    EXPECT_EQ(planner->cardRowOf(1, false), "2");   // level 2: row 2
    EXPECT_EQ(planner->cardRowOf(29, true), "29");  // locked at level 0: its first row
    EXPECT_EQ(planner->cardRowOf(33, false), "33");
    EXPECT_EQ(planner->cardRowOf(53, false), "53");
    EXPECT_EQ(planner->cardRowOf(52, true), "52");
}

// A card shows the ranges its row gives, not one draw of them: two new games read the same card.
TEST_F(SchedulePlannerTest, CourseCardsShowTheRowsRanges) {
    row("1", {{"coins", "-22|-18"}, {"iq", "4|6"}, {"tired", "10|14"}, {"physical_power", "-1"}});
    row("34", {{"coins", "8|12"}, {"tired", "2"}});
    player->classLevels.set("34", "1");
    ScheduleLayer* planner = nullptr;
    auto textsOfCard = [&](int course) {
        std::vector<std::string> texts;
        eng::Node* card = find(planner, [&](eng::Node* n) {
            auto* c = dynamic_cast<ClassSprite*>(n);
            return c && c->courseId() == course;
        });
        if (!card) return texts;
        for (eng::Node* child : card->getChildren())
            if (auto* label = dynamic_cast<eng::Label*>(child)) texts.push_back(label->getString());
        std::sort(texts.begin(), texts.end());  // "+" and "−" sort before the names
        return texts;
    };
    auto openCategory = [&](int category) {
        planner = open();
        planner->functionselectDay(planner->dayCells()[0].get());
        story_test::advance(0.4f);
        planner->selectClass(tagged(category));
        story_test::advance(0.7f);
    };
    openCategory(1);
    EXPECT_EQ(textsOfCard(1),
              (std::vector<std::string>{"\u221218~22",
                                        "\u4f53\u529b\u22121 \u667a\u529b+4~6\n\u75b2\u52b3+10~14"}));

    player->coinRate = 2;  // pay doubles with the rate
    openCategory(2);
    EXPECT_EQ(textsOfCard(34), (std::vector<std::string>{"+16~24", "\u75b2\u52b3+2"}));
}

TEST_F(SchedulePlannerTest, AnIllChildCanOnlyRest) {
    player->attributes.set("physical_power", "10.0");
    player->attributes.set("tired", "50.0");
    ScheduleLayer* planner = open();
    planner->functionselectDay(planner->dayCells()[0].get());
    story_test::advance(0.4f);
    ASSERT_TRUE(picture(planner, "button_obj_a2.png"));
    for (const char* name : {"button_obj_a2.png", "button_obj_c1.png"})
        ASSERT_TRUE(menuOf(planner, name)) << name;
    EXPECT_FALSE(menuOf(planner, "button_obj_a2.png")->isEnabled());
    EXPECT_TRUE(menuOf(planner, "button_obj_c1.png")->isEnabled());
    planner->selectClass(tagged(3));
    story_test::advance(0.7f);
    for (const char* name : {"button_class_52b.png", "button_class_51a.png", "button_class_53a.png"})
        ASSERT_TRUE(menuOf(planner, name)) << name;
    EXPECT_FALSE(menuOf(planner, "button_class_52b.png")->isEnabled());
    EXPECT_TRUE(menuOf(planner, "button_class_51a.png")->isEnabled());
    EXPECT_TRUE(menuOf(planner, "button_class_53a.png")->isEnabled());
}

TEST_F(SchedulePlannerTest, BackKeyClosesTheCategoryPanel) {
    ScheduleLayer* planner = open();
    planner->functionselectDay(planner->dayCells()[4].get());
    story_test::advance(0.4f);
    // The first press closes the category panel and stays on the planner.
    EXPECT_FALSE(backLeavesThePlanner(planner));
    EXPECT_EQ(planner->panelState(), 0);
    story_test::advance(0.4f);
    EXPECT_FALSE(picture(planner, "bg_plan_s.png"));
    EXPECT_FALSE(planner->dayCells()[4]->chosen());
    // The second leaves it.
    EXPECT_TRUE(backLeavesThePlanner(planner));
}

TEST_F(SchedulePlannerTest, FirstVisitPlaysEvent7Once) {
    player->seenEvents.clear();
    ScheduleLayer* planner = open();
    EXPECT_TRUE(seen(7));
    EXPECT_TRUE(find(planner, [](eng::Node* n) {
        auto* event = dynamic_cast<EventLayer*>(n);
        return event && event->eventId == 7;
    }));
    ScheduleLayer* again = open();
    EXPECT_FALSE(find(again, [](eng::Node* n) { return dynamic_cast<EventLayer*>(n) != nullptr; }));
}

}  // namespace
