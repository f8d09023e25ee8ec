#pragma once
// Shared fixture of the data tests: a fresh in-memory preferences store, an English desktop
// device, empty tables, and a private assets folder into which tests write table files.

#include "data/CTblAchievements.h"
#include "data/CTblConfig.h"
#include "data/CTblString.h"
#include "data/GameData.h"
#include "data/UtilityV2.h"
#include "engine/core/Preferences.h"
#include "engine/core/Resources.h"
#include "platform/Application.h"
#include "platform/crypto/TableCipher.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace datatest {

namespace fs = std::filesystem;

// Enciphers `plain` the way the packer does (the build's key unless another is given).
inline std::string Encipher(std::string_view plain, std::string_view key = Brenvik::Core::UtilityV2::AES_KEY,
                            std::string_view vector = Brenvik::Core::UtilityV2::AES_VECTOR) {
  return *spire::crypto::EncipherTable(plain, key, vector);
}

inline void ResetDataState() {
  spire::PlayerPrefs::OpenInMemory();
  spire::Application::SetSystemLanguageForTesting("English");
  spire::Application::SetPlatformForTesting(spire::RuntimePlatform::Desktop);
  spire::Application::SetUrlOpeningEnabled(false);
  Brenvik::Core::CTblConfig::Instance().Destroy();
  CTblAchievements::Instance().Destroy();
  Brenvik::Core::CTblString::Instance().Destroy();
  Brenvik::Core::CTblString::localizationAction.Clear();
  GameData::Instance() = GameData();
}

class DataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousRoot_ = spire::Resources::Root();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::temp_directory_path() / ("spire-data-" + std::to_string(::getpid())) /
            (std::string(info->test_suite_name()) + "." + info->name());
    fs::remove_all(root_);
    fs::create_directories(root_);
    spire::Resources::SetRoot(root_.string());
    ResetDataState();
  }
  void TearDown() override {
    ResetDataState();
    spire::Resources::SetRoot(previousRoot_);
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  // Writes raw bytes to a resource path of the private assets folder ("Data/Config.csv").
  void WriteFile(const std::string& resourcePath, std::string_view bytes) {
    fs::path path = root_ / resourcePath;
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  void WriteTable(const std::string& resourcePath, std::string_view plain) {
    WriteFile(resourcePath, Encipher(plain));
  }
  void RemoveFile(const std::string& resourcePath) { fs::remove(root_ / resourcePath); }

  fs::path root_;

 private:
  std::string previousRoot_;
};

}  // namespace datatest
