// The unit tests' engine context: one for the whole run, built before the first test. Fixtures reset
// the director between tests (EngineTest, GameTest).
#include <gtest/gtest.h>

#include "context/Engine.h"

namespace {

class EngineContext : public ::testing::Environment {
  public:
    // Built with the environment, before any environment's set-up asks for a service. Kept to the end
    // of the process: nodes the game's own singletons hold are released after the tests.
    EngineContext() : engine_(new eng::Engine()) {}

  private:
    eng::Engine* engine_;
};

const ::testing::Environment* const context = ::testing::AddGlobalTestEnvironment(new EngineContext());

}  // namespace
