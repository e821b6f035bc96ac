/*
 * Binds the screens and their helper components to the type registry, so that authored data can
 * name a type and fill its members. Each entry pairs a type name with field names and member
 * pointers; these strings are the keys that templates use. Only authored members are bound, while
 * runtime state and events stay out. A new authored member needs its own entry here before a
 * template can set it.
 */
#include "game/windows/RegisterWindowTypes.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TypeRegistry.h"
#include "game/windows/DamageFlash.h"
#include "game/windows/GameWindow.h"
#include "game/windows/HealthBar.h"
#include "game/windows/HowToPlayWindow.h"
#include "game/windows/LevelCell.h"
#include "game/windows/LevelSelect.h"
#include "game/windows/LicenseAgreementWindow.h"
#include "game/windows/LobbyWindow.h"
#include "game/windows/ResultWindow.h"
#include "game/windows/StarsReveal.h"
#include "game/windows/TermsWindow.h"
#include "game/windows/TutorialHint.h"

namespace game {

using base_module::WindowFields;

void RegisterWindowTypes() {
    // All entries go into the one global registry. The compiler checks the member pointers but not
    // the strings, so renaming a string means changing the templates that use it as well.
    auto& r = engine::TypeRegistry::Global();
    // WindowFields wraps the entries of the window screens; the plain components further down are
    // registered without it.
    WindowFields(r.Component<LicenseAgreementWindow>("LicenseAgreementWindow"))
        .Field("playButton", &LicenseAgreementWindow::playButton)
        .Field("licenseToggle", &LicenseAgreementWindow::licenseToggle)
        .Field("showLicenseAgreement", &LicenseAgreementWindow::showLicenseAgreement)
        .Field("activeColor", &LicenseAgreementWindow::activeColor)
        .Field("inactiveColor", &LicenseAgreementWindow::inactiveColor);
    // LobbyWindow tests each of these references before using it, so a template may leave one out
    // and lose only that part of the screen.
    WindowFields(r.Component<LobbyWindow>("LobbyWindow"))
        .Field("playButton", &LobbyWindow::playButton)
        .Field("howToPlayButton", &LobbyWindow::howToPlayButton)
        .Field("levelLabel", &LobbyWindow::levelLabel)
        .Field("bestStars", &LobbyWindow::bestStars)
        .Field("levelSelect", &LobbyWindow::levelSelect);
    // These keys are the ones in the sample at the top of LevelSelect.h. The event onLevelChosen
    // is not bound, because code subscribes to it.
    r.Component<LevelSelect>("LevelSelect")
        .Field("pager", &LevelSelect::pager)
        .Field("cellTemplate", &LevelSelect::cellTemplate)
        .Field("columns", &LevelSelect::columns)
        .Field("rows", &LevelSelect::rows)
        .Field("authoredLevels", &LevelSelect::authoredLevels);
    // Needed beside LevelSelect, whose cellTemplate has this component on its root.
    r.Component<LevelCell>("LevelCell")
        .Field("button", &LevelCell::button)
        .Field("background", &LevelCell::background)
        .Field("number", &LevelCell::number)
        .Field("stars", &LevelCell::stars)
        .Field("lockMark", &LevelCell::lockMark)
        .Field("reachedColor", &LevelCell::reachedColor)
        .Field("currentColor", &LevelCell::currentColor)
        .Field("lockedColor", &LevelCell::lockedColor);
    WindowFields(r.Component<HowToPlayWindow>("HowToPlayWindow")).Field("pages", &HowToPlayWindow::pages);
    // The padding counts twice in the content height: 24 makes the content 48 units taller than
    // the text.
    WindowFields(r.Component<TermsWindow>("TermsWindow"))
        .Field("scroll", &TermsWindow::scroll)
        .Field("text", &TermsWindow::text)
        .Field("padding", &TermsWindow::padding);
    WindowFields(r.Component<GameWindow>("GameWindow"))
        .Field("healthBar", &GameWindow::healthBar)
        .Field("pauseButton", &GameWindow::pauseButton)
        .Field("level", &GameWindow::level)
        .Field("continueButton", &GameWindow::continueButton)
        .Field("pausePopup", &GameWindow::pausePopup)
        .Field("loadingPopup", &GameWindow::loadingPopup)
        .Field("homeButton", &GameWindow::homeButton)
        .Field("damageFlash", &GameWindow::damageFlash);
    r.Component<DamageFlash>("DamageFlash")
        .Field("image", &DamageFlash::image)
        .Field("peakAlpha", &DamageFlash::peakAlpha)
        .Field("fadeSeconds", &DamageFlash::fadeSeconds);
    // The "stars" key is the list of toggles, not the number of stars won; that number arrives at
    // run time in the WindowParameters given to Show.
    WindowFields(r.Component<ResultWindow>("ResultWindow"))
        .Field("winContainer", &ResultWindow::winContainer)
        .Field("loseContainer", &ResultWindow::loseContainer)
        .Field("nextButton", &ResultWindow::nextButton)
        .Field("retryButtons", &ResultWindow::retryButtons)
        .Field("stars", &ResultWindow::stars)
        .Field("starsPanel", &ResultWindow::starsPanel)
        .Field("starsReveal", &ResultWindow::starsReveal)
        .Field("animalsLeft", &ResultWindow::animalsLeft);
    // Only the skip area's object is bound; StarsReveal looks up the click handler on it by
    // itself.
    r.Component<StarsReveal>("StarsReveal")
        .Field("delay", &StarsReveal::delay)
        .Field("interval", &StarsReveal::interval)
        .Field("landSeconds", &StarsReveal::landSeconds)
        .Field("popScale", &StarsReveal::popScale)
        .Field("skipArea", &StarsReveal::skipArea);
    r.Component<HealthBar>("HealthBar")
        .Field("animation", &HealthBar::animation)
        .Field("fullHeartSprite", &HealthBar::fullHeartSprite)
        .Field("halfHeartSprite", &HealthBar::halfHeartSprite)
        .Field("hearts", &HealthBar::hearts);
    // Both pressAt and dragTo are anchored positions, applied directly to the ring and the finger.
    r.Component<TutorialHint>("TutorialHint")
        .Field("finger", &TutorialHint::finger)
        .Field("ring", &TutorialHint::ring)
        .Field("label", &TutorialHint::label)
        .Field("pressAt", &TutorialHint::pressAt)
        .Field("dragTo", &TutorialHint::dragTo);
}

}  // namespace game
