// The lobby's level select over the real lobby template: which levels can be chosen,
// what each shows, and what choosing one stores.
#include "base_module/storage/Storage.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/user/UserData.h"
#include "game/windows/LevelCell.h"
#include "game/windows/LevelSelect.h"
#include "game/windows/WindowType.h"
#include "tests/game/windows/ScreenFixture.h"

#include <gtest/gtest.h>

using namespace game;
using namespace game::testing;

namespace {

// "1***" for a reached level 1 with three stars, "5#" for a locked level 5.
std::string Shown(const LevelCell& cell) {
    std::string shown = cell.number->text();
    // A locked cell returns before its stars are read; a reached one adds a mark for each star, so
    // level 3 without stars reads "3...".
    if (!cell.Reached()) return shown + "#";
    for (const auto& star : cell.stars) shown += star->isOn() ? '*' : '.';
    return shown;
}

// The real lobby, opened on progress that the test stores first. The order in the constructor
// matters: the fixture's runtime exists before the body runs, the licence flag makes Start open
// the lobby instead of the licence, and progress is stored before Start so that the cells are
// built from it. The select pointer leads into the scene that s owns.
struct Lobby {
    ScreenFixture s;
    LevelSelect* select = nullptr;

    explicit Lobby(const std::function<void()>& progress) {
        base_module::Storage::SetLicenseAgreementWasShown(true);
        progress();
        s.Start();
        s.Frames(2);  // the pager takes its pages at the end of the frame
        select = s.Find("Lobby/Levels")->GetComponent<LevelSelect>();
    }
    std::vector<std::string> Cells() const {
        std::vector<std::string> shown;
        for (const auto& cell : select->Cells()) shown.push_back(Shown(*cell));
        return shown;
    }
};

}  // namespace

TEST(LevelSelect, ShowsTheReachedLevelsWithTheirStarsAndLocksTheRest) {
    Lobby lobby([] {
        UserData& user = *UserData::Current();
        user.SetCurrentLevel(4);
        user.RecordStars(1, 3);
        user.RecordStars(2, 1);
        user.SetCurrentLevel(2);  // chosen again: level 4 stays reached
    });
    const std::vector<std::string> expected = {"1***", "2*..", "3...", "4...", "5#", "6#", "7#", "8#", "9#", "10#"};
    EXPECT_EQ(lobby.Cells(), expected);
    // Cells count from 0, so index 1 is level 2, the last one set as current.
    EXPECT_EQ(lobby.select->Cells()[1]->background->color(), lobby.select->Cells()[1]->currentColor)
        << "the stored level stands out";
}

TEST(LevelSelect, LevelsPastTheTenGetPagesOfTheirOwn) {
    // Level 12 is past the first ten, so a second page of ten is there: 20 cells and 2 dots, with
    // level 12 at index 11.
    Lobby lobby([] { UserData::Current()->SetCurrentLevel(12); });
    const std::vector<std::string> cells = lobby.Cells();
    ASSERT_EQ(cells.size(), 20u);
    EXPECT_EQ(cells[11], "12...");
    EXPECT_EQ(cells[12], "13#");
    EXPECT_EQ(lobby.s.Find("Lobby/LevelDots")->transform().ChildCount(), 2u);
}

TEST(LevelSelect, ChoosingAReachedLevelPlaysItAndKeepsTheHighest) {
    Lobby lobby([] { UserData::Current()->SetCurrentLevel(5); });
    lobby.s.ClickAt(&lobby.select->Cells()[7]->sceneObject());  // level 8: locked
    EXPECT_EQ(lobby.s.Stack(), std::vector<int>{WindowType::Lobby});
    // Index 2 is level 3, below the highest of 5: the current level goes back to 3 while the
    // highest stays.
    lobby.s.ClickAt(&lobby.select->Cells()[2]->sceneObject());
    EXPECT_EQ(lobby.s.Stack(), (std::vector<int>{WindowType::Lobby, WindowType::Game}));
    EXPECT_EQ(UserData::Current()->CurrentLevel(), 3);
    EXPECT_EQ(UserData::Current()->HighestLevel(), 5);
}
