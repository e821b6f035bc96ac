#pragma once
// Registers the game's screens (LicenseAgreementWindow, LobbyWindow, HowToPlayWindow,
// TermsWindow, GameWindow, ResultWindow, HealthBar), so the window templates and
// "GameScene" can author them.
// Call after base_module::RegisterWindowsTypes() and RegisterLocalizationTypes().
//
//   game::RegisterWindowTypes();
namespace game {
void RegisterWindowTypes();
}
