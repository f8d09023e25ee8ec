#pragma once
// A throw-away assets tree for tests that load templates and scenes; the resource root points
// at it while the fixture lives.

#include "engine/core/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace spire::testing {

class TempAssets : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("spire-assets-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    previousRoot_ = Resources::Root();
    Resources::SetRoot(root_.string());
  }
  void TearDown() override {
    Resources::SetRoot(previousRoot_);
    std::filesystem::remove_all(root_);
  }
  void Write(const std::string& relative, const std::string& text) {
    auto path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }
  std::filesystem::path root_;

 private:
  std::string previousRoot_;
};

}  // namespace spire::testing
