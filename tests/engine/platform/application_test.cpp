#include "engine/platform/application.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class TestApplication : public stage::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
};

TEST(Application, TheNewestInstanceIsSharedAndAnOlderOneDyingLeavesItInPlace) {
    EXPECT_EQ(stage::Application::shared(), nullptr);
    auto first = std::make_unique<TestApplication>();
    EXPECT_EQ(stage::Application::shared(), first.get());

    // Re-entering the entry point: the new object is stored first, then the old one destroyed.
    auto second = std::make_unique<TestApplication>();
    first.reset();
    EXPECT_EQ(stage::Application::shared(), second.get());

    second.reset();
    EXPECT_EQ(stage::Application::shared(), nullptr);
}

} // namespace
