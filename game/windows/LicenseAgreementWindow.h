#pragma once
// LicenseAgreementWindow: the first screen until the user accepts the agreement
// (window id WindowType::License). The toggle enables the play button; play stores the
// acceptance and opens the game screen over the lobby; the link opens the agreement page.
//
// The page address is the installation's `agreementUrl` (engine::InstallationConfig);
// without one the link opens the terms popup (WindowType::Terms).
#include "base_module/tools/ui/UIClickHandler.h"
#include "base_module/windows/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

#include <glm/glm.hpp>

#include <string>

namespace game {

class LicenseAgreementWindow : public engine::ComponentOf<LicenseAgreementWindow, base_module::Window> {
public:
    engine::Ref<engine::Button> playButton;                         ///< authored
    engine::Ref<engine::Toggle> licenseToggle;                      ///< authored
    engine::Ref<base_module::UIClickHandler> showLicenseAgreement;  ///< authored: opens the page
    glm::vec4 activeColor{1.0f};                                    ///< authored: play text while on
    glm::vec4 inactiveColor{0.5f, 0.5f, 0.5f, 1.0f};                ///< authored: play text while off

    /// The agreement page of this installation.
    static std::string AgreementUrl();

    void OnCreate() override;

private:
    void OnToggle(bool value);
    void OnShowAgreement();
    void OnPlay();
};

}  // namespace game
