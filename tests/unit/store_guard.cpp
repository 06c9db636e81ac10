// Every unit test that uses the preference store opens one of its own (a temporary folder, or memory):
// one that reaches the store without opening it would read or write the user's own save, so it fails.
#include <gtest/gtest.h>

#include "platform/UserDefault.h"

namespace {

class StoreGuard : public ::testing::Environment {
  public:
    void SetUp() override {
        eng::UserDefault::instance().setUnopenedUseHandler([] {
            ADD_FAILURE()
                << "the preference store was used without being opened on a folder of the test's own";
        });
    }
};

const auto* const guard = ::testing::AddGlobalTestEnvironment(new StoreGuard);

}  // namespace
