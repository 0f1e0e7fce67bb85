#pragma once
// The game harness for the application shell's services, with a way to start over on an empty
// store inside one test (for tables of cases).

#include "support/harness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace wl {

class AppFixture : public ::testing::Test {
  protected:
    // The store in force: the harness's own until freshStore() is called.
    Settings& settings() { return *services().settings; }
    FakeClock& fakeClock() { return harness_.clock(); }
    test::GameHarness& harness() { return harness_; }

    // Installs an empty store in a new file of the harness's folder.
    void freshStore() {
        const std::string path =
            harness_.storeFolder() + "/store-" + std::to_string(stores_.size()) + ".json";
        stores_.push_back(std::make_unique<Settings>(path));
        services().settings = stores_.back().get();
    }

  private:
    // Declared first so that they outlive the harness, which puts the earlier services back.
    std::vector<std::unique_ptr<Settings>> stores_;
    test::GameHarness harness_;
};

}  // namespace wl
