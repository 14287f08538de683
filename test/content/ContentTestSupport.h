#pragma once
// Shared by the content tests: a throw-away asset folder, and a fixture that leaves the
// process-wide services (store, clock, catalogue, wallet, world, device language) as it found
// them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../support/TempFolder.h"
#include "content/CCoinManeger.h"
#include "content/CTextManeger.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "platform/os/Device.h"
#include "platform/store/ProgressStore.h"

namespace content_test {

// A temporary asset root; files are written relative to it, and it is removed afterwards.
class TempAssets {
  public:
    TempAssets() {
        m_previousRoot = eng::Resources::Root();
        eng::Resources::SetRoot(m_dir.string());
    }
    ~TempAssets() { eng::Resources::SetRoot(m_previousRoot); }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    void Write(const std::string& relativePath, const std::string& content) const {
        const std::filesystem::path path = m_dir / relativePath;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }
    void Remove(const std::string& relativePath) const {
        std::filesystem::remove(m_dir / relativePath);
    }
    // A screen layout holding OBJECTSXML (its <Object> elements).
    void WriteScene(const std::string& sceneName, const std::string& objectsXml) const {
        Write("Scenes/" + sceneName + ".xml", "<Scene>" + objectsXml + "</Scene>");
    }
    const std::filesystem::path& dir() const { return m_dir.path(); }

  private:
    test_support::TempFolder m_dir{"assets"};
    std::string m_previousRoot;
};

inline bool LogContains(const std::string& fragment) {
    for (const std::string& line : eng::Log::Recent())
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

class ContentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Log::SetQuiet(true);
        eng::Log::ClearRecent();
        eng::ProgressStore::Instance().DeleteAll();
        eng::World::Get().Clear();
        CTextManeger::Unload();
        CCoinManeger::Unload();
        eng::Clock::SetUtcOffsetMinutes(9 * 60);
        eng::Clock::SetVirtual(eng::DateTime::FromLocal(2026, 1, 5, 10, 0, 0));
        eng::Device::SetSystemLanguage("en");
    }
    void TearDown() override {
        eng::World::Get().Clear();
        CTextManeger::Unload();
        CCoinManeger::Unload();
        eng::ProgressStore::Instance().DeleteAll();
        eng::Clock::UseSystem();
        eng::Clock::UseSystemTimeZone();
        eng::Device::SetSystemLanguage("");
        eng::Log::SetQuiet(false);
    }
    eng::ProgressStore& store() { return eng::ProgressStore::Instance(); }
};

}  // namespace content_test
