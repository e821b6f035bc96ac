#include "game/windows/LicenseAgreementWindow.h"

#include "base_module/extensions/Extensions.h"
#include "base_module/storage/Storage.h"
#include "base_module/windows/WindowsManager.h"
#include "engine/core/SceneObject.h"
#include "engine/device/UrlOpener.h"
#include "engine/platform/InstallationConfig.h"
#include "game/windows/WindowType.h"

namespace game {

std::string LicenseAgreementWindow::AgreementUrl() { return engine::InstallationConfig::Current()->agreementUrl; }

void LicenseAgreementWindow::OnCreate() {
    Window::OnCreate();
    if (engine::Button* play = playButton.Get()) play->onClick.Subscribe(this, &LicenseAgreementWindow::OnPlay);
    if (engine::Toggle* toggle = licenseToggle.Get())
        toggle->onValueChanged.Subscribe(this, &LicenseAgreementWindow::OnToggle);
    if (base_module::UIClickHandler* link = showLicenseAgreement.Get())
        link->onClick.Subscribe(this, &LicenseAgreementWindow::OnShowAgreement);
}

void LicenseAgreementWindow::OnToggle(bool value) {
    engine::Button* play = playButton.Get();
    if (!play) return;
    play->SetInteractable(value);
    base_module::Extensions::SetTextColor(*play, value ? activeColor : inactiveColor);
}

void LicenseAgreementWindow::OnShowAgreement() {
    // No page of our own to point at (or one the platform would not open): the terms
    // are in the game.
    const std::string url = AgreementUrl();
    if (url.empty() || !engine::OpenUrl(url)) windowsManager->OpenWindow(WindowType::Terms);
}

void LicenseAgreementWindow::OnPlay() {
    base_module::Storage::SetLicenseAgreementWasShown(true);
    // A match always lies over the lobby, so the back key and the result screen lead
    // back to it.
    windowsManager->OpenWindow(WindowType::Lobby);
    windowsManager->OpenWindow(WindowType::Game);
}

}  // namespace game
