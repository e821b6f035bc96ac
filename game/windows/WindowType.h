#pragma once
// WindowType: the ids of the game's screens, the `id` of each window template.
//
//   windowsManager->OpenWindow(WindowType::Game);
namespace game {

struct WindowType {
    static constexpr int License = 0;    ///< LicenseAgreementWindow
    static constexpr int Lobby = 1;      ///< LobbyWindow
    static constexpr int Game = 2;       ///< GameWindow
    static constexpr int Result = 3;     ///< ResultWindow
    static constexpr int HowToPlay = 4;  ///< HowToPlayWindow, a popup opened from the lobby
    static constexpr int Terms = 5;      ///< TermsWindow, a popup opened from the licence
};

}  // namespace game
