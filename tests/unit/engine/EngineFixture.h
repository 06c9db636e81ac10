#pragma once
// A fresh director for each engine test, and helpers to run frames.
#include <gtest/gtest.h>

#include "base/Ref.h"
#include "scene/Director.h"

class EngineTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60;
    void SetUp() override {
        eng::Director::instance().reset();
        eng::Director::instance().setDesignResolution(640, 960);
    }
    void TearDown() override {
        eng::Director::instance().reset();
        eng::AutoreleasePool::drain();
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) eng::Director::instance().mainLoop(kFrame);
    }
};
