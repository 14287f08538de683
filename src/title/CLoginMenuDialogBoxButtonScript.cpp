/*
 * Chooses the action of a dialog button by its object name. OnPressed first tests the two names
 * that have an action of their own, then looks the name up in the table of closing buttons; a name
 * found in neither place does nothing after its animation.
 */
#include "title/CLoginMenuDialogBoxButtonScript.h"

#include <string>

#include "platform/engine/World.h"
#include "platform/os/Device.h"
#include "title/CLoginSceneDialogBox.h"
#include "title/LoginScene.h"

using namespace LoginScene;

namespace {
struct CloseButton {
    const char* button;
    const char* dialog;
};
// Two buttons may share a dialog: DialogBox_Help_Button and DialogBox_Help_Close both close
// DialogBox_Help. Another closing button needs only a row here.
constexpr CloseButton kCloseButtons[] = {
    {"DialogBox_LoginFailed_Button", "DialogLoginFailed"},
    {"DialogDialogLoginFailed_Close", "DialogLoginFailed"},
    {"DialogBox_NoSiginIn_Close", "DialogBox_NoSiginIn"},
    {"DialogApplicationExit_Close", "DialogApplicationExit"},
    {"DialogBox_Help_Button", "DialogBox_Help"},
    {"DialogBox_Help_Close", "DialogBox_Help"},
    {"DialogBox_EndOfService_Button", "DialogBox_EndOfService"},
    {"DialogBox_EndOfService_Close", "DialogBox_EndOfService"},
};
}  // namespace

// The result points to a string literal of the table, so it stays valid for the whole run.
const char* CLoginMenuDialogBoxButtonScript::DialogClosedBy(const std::string& name) {
    for (const CloseButton& entry : kCloseButtons)
        if (name == entry.button) return entry.dialog;
    return nullptr;
}

void CLoginMenuDialogBoxButtonScript::Start() {
    m_bClickAnimation = false;
}

void CLoginMenuDialogBoxButtonScript::OnPointerDown() {
    StartPressAnimation(false);
}

void CLoginMenuDialogBoxButtonScript::OnPressed() {
    const std::string& name = gameObject()->name;
    if (name == "DialogBox_NoSiginIn_Button") {
        eng::World::Get().LoadScene(kMainMenuScene);
    } else if (name == "DialogBox_ApplicationExit_Button") {
        eng::Device::Quit();
    } else if (const char* dialog = DialogClosedBy(name)) {
        if (auto* box = Dialog(dialog)) box->StartCloseDialogAnimation();
    }
}
