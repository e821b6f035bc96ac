#include "game/windows/LicenseAgreementWindow.h"

#include "base_module/storage/Storage.h"
#include "base_module/windows/WindowsManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/InstallationConfig.h"
#include "engine/ui/Text.h"
#include "game/windows/UrlOpener.h"
#include "game/windows/WindowType.h"

namespace game {

namespace {

// Colours the first active label of the button or its descendants; none: nothing.
void SetTextColor(engine::Button& button, const glm::vec4& color) {
    if (engine::Text* label = button.sceneObject().GetComponentInChildren<engine::Text>()) label->SetColor(color);
}

}  // namespace

std::string LicenseAgreementWindow::AgreementUrl() {
    return engine::Runtime::Current().Service<engine::InstallationConfig>().agreementUrl;
}

void LicenseAgreementWindow::OnCreate() {
    Window::OnCreate();
    if (engine::Button* play = playButton.Get()) play->onClick.Subscribe(this, &LicenseAgreementWindow::OnPlay);
    if (engine::Toggle* toggle = licenseToggle.Get())
        toggle->onValueChanged.Subscribe(this, &LicenseAgreementWindow::OnToggle);
    if (base_module::UIClickHandler* link = showLicenseAgreement.Get())
        link->onClick.Subscribe([] { OpenUrl(AgreementUrl()); });
}

void LicenseAgreementWindow::OnToggle(bool value) {
    engine::Button* play = playButton.Get();
    if (!play) return;
    play->SetInteractable(value);
    SetTextColor(*play, value ? activeColor : inactiveColor);
}

void LicenseAgreementWindow::OnPlay() {
    base_module::Storage::SetLicenseAgreementWasShown(true);
    windowsManager->OpenWindow(WindowType::Game);
}

}  // namespace game
