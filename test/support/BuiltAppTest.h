#pragma once
// A test of the app's own screens: the content test's clean store, clock and texts, with every
// component registered and resources read from the built assets.
#include <string>

#include "../content/ContentTestSupport.h"
#include "app/RegisterComponents.h"
#include "platform/engine/Resources.h"

namespace content_test {

class BuiltAppTest : public ContentTest {
  protected:
    void SetUp() override {
        ContentTest::SetUp();
        RegisterComponents();
        m_previousRoot = eng::Resources::Root();
        eng::Resources::SetRoot(KANA_ASSET_DIR);
    }
    void TearDown() override {
        ContentTest::TearDown();
        eng::Resources::SetRoot(m_previousRoot);
    }

  private:
    std::string m_previousRoot;
};

}  // namespace content_test
