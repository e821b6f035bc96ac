/*
 * Checks the Storage facade and the vibration switch built on it. Writes go through Storage into
 * the runtime's current SettingsStore, and OnDisk opens a second store on the same directory to
 * see what has really been saved, as opposed to what is only in memory. Outside a batch, a Storage
 * write is saved before it returns, whereas writing to the store directly or clearing leaves the
 * file behind until the next save. A fresh TestRuntime per case keeps stored keys from leaking
 * into the next one.
 */
#include "base_module/storage/Storage.h"
#include "base_module/storage/VibroController.h"
#include "engine/core/Log.h"
#include "engine/device/RecordingVibrationService.h"
#include "engine/device/Vibration.h"
#include "engine/store/SettingsStore.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

#include <optional>

namespace base_module {
namespace {

using engine::SettingsStore;
using engine::testing::TestRuntime;

// Needs a live TestRuntime, since the current store is dereferenced without a check.
SettingsStore& Store() { return *SettingsStore::Current(); }

// What another process would find in the file right now.
SettingsStore OnDisk(TestRuntime& rt) { return SettingsStore(rt.dataDir()); }

TEST(Storage, FreshInstallFlags) {
    TestRuntime rt;
    EXPECT_FALSE(Storage::LicenseAgreementWasShown());
    EXPECT_TRUE(Storage::SoundsEnabled());
    EXPECT_TRUE(Storage::VibroEnabled());
    EXPECT_FALSE(Storage::TutorialDone());
    EXPECT_TRUE(Store().Entries().empty());  // reads never write
}

// One stored integer, or none, with the default passed in and the answer expected.
struct BoolCase {
    std::optional<std::int32_t> stored;  ///< none: key absent
    bool defValue;
    bool expected;
};

TEST(Storage, GetBoolIsTrueOnlyForOne) {
    // The default counts only while the key is absent. A stored 2 or -1 gives false even with a
    // default of true, because the stored value is compared with 1 and not with zero.
    const BoolCase cases[] = {
        {std::nullopt, false, false},
        {std::nullopt, true, true},
        {1, false, true},
        {0, true, false},
        {2, true, false},
        {-1, true, false},
        {2, false, false},
    };
    for (const BoolCase& c : cases) {
        TestRuntime rt;
        if (c.stored) Store().SetInt("flag", *c.stored);
        EXPECT_EQ(Storage::GetBool("flag", c.defValue), c.expected)
            << "stored " << (c.stored ? std::to_string(*c.stored) : "nothing") << ", default " << c.defValue;
    }
}

// Pairs a key with its getter and setter, so that one loop can hold all the flags to the same
// rules.
struct FlagCase {
    const char* key;
    bool (*get)();
    void (*set)(bool);
};

TEST(Storage, FlagsAreStoredAsOneAndZeroAndSavedAtOnce) {
    const FlagCase cases[] = {
        {"license_agreement_shown", Storage::LicenseAgreementWasShown, Storage::SetLicenseAgreementWasShown},
        {"sounds_enabled", Storage::SoundsEnabled, Storage::SetSoundsEnabled},
        {"tutorial_done", Storage::TutorialDone, Storage::SetTutorialDone},
        {"vibro_enabled", Storage::VibroEnabled, Storage::SetVibroEnabled},
    };
    for (const FlagCase& c : cases) {
        TestRuntime rt;
        // Starts from a value that is neither on nor off, so the getter must apply the only-one
        // rule, and the setter has to overwrite it with a clean 1 or 0.
        Store().SetInt(c.key, 2);
        EXPECT_FALSE(c.get()) << c.key;
        c.set(true);
        EXPECT_TRUE(c.get()) << c.key;
        // The default of -9 would show up if the key had not reached the disk, and it cannot be
        // mistaken for a stored flag.
        EXPECT_EQ(OnDisk(rt).GetInt(c.key, -9), 1) << c.key;
        c.set(false);
        EXPECT_FALSE(c.get()) << c.key;
        EXPECT_EQ(OnDisk(rt).GetInt(c.key, -9), 0) << c.key;
    }
}

TEST(Storage, TypedWritesSaveAtOnce) {
    TestRuntime rt;
    Storage::SetInt("coins", -4);
    Storage::SetFloat("ratio", 0.25f);
    Storage::SetString("name", "Овца");
    // Opened after all three writes and without any explicit save, so each value found here was
    // saved by its own setter.
    SettingsStore disk = OnDisk(rt);
    EXPECT_EQ(disk.GetInt("coins", 0), -4);
    // Exact comparison works because 0.25 has an exact binary form.
    EXPECT_EQ(disk.GetFloat("ratio", 0.0f), 0.25f);
    EXPECT_EQ(disk.GetString("name", ""), "Овца");
    EXPECT_EQ(Storage::GetInt("absent", 7), 7);
    EXPECT_EQ(Storage::GetFloat("absent", 1.5f), 1.5f);
    EXPECT_EQ(Storage::GetString("absent", "def"), "def");
}

// An array and the text it must be stored as.
struct ArrayWriteCase {
    std::vector<std::int32_t> array;
    const char* text;
};

TEST(Storage, SetArrayStoresSpaceSeparatedDecimals) {
    // The lowest 32-bit value is written as -2147483647 - 1 because the literal 2147483648 does
    // not fit an int before the minus sign is applied.
    const ArrayWriteCase cases[] = {
        {{3, -1, 20}, "3 -1 20"},
        {{}, ""},
        {{0}, "0"},
        {{-2147483647 - 1, 2147483647}, "-2147483648 2147483647"},
    };
    for (const ArrayWriteCase& c : cases) {
        TestRuntime rt;
        Storage::SetArray("array", c.array);
        EXPECT_EQ(OnDisk(rt).GetString("array", "absent"), c.text);
    }
}

struct ArrayReadCase {
    const char* text;
    std::optional<std::vector<std::int32_t>> expected;  ///< none: does not parse
};

// Parsing is strict and all or nothing: a doubled, leading or trailing space makes an empty piece
// and spoils the whole array, as does 2147483648, one above the 32-bit maximum. "1 x 2" therefore
// gives no numbers at all, not 1 and 2.
TEST(Storage, GetArrayParsesEveryPieceOrNothing) {
    const ArrayReadCase cases[] = {
        {"3 -1 20", std::vector<std::int32_t>{3, -1, 20}},
        {"-2147483648 2147483647", std::vector<std::int32_t>{-2147483647 - 1, 2147483647}},
        {"7", std::vector<std::int32_t>{7}},
        {"", std::nullopt},
        {"1  2", std::nullopt},
        {"1 2 ", std::nullopt},
        {" 1 2", std::nullopt},
        {"1 x 2", std::nullopt},
        {"1.5", std::nullopt},
        {"2147483648", std::nullopt},
    };
    for (const ArrayReadCase& c : cases) {
        TestRuntime rt;
        Store().SetString("array", c.text);
        // Holds a value that no case stores, so a default returned by mistake would be noticed.
        auto def = std::make_shared<std::vector<std::int32_t>>(std::vector<std::int32_t>{9});
        engine::ScopedLogCapture log;
        const Storage::IntArray read = Storage::GetArray("array", def);
        ASSERT_NE(read, nullptr) << c.text;
        // A key that exists never yields the default. Text that does not parse gives a new empty
        // array and a logged problem, so callers can dereference the result without a null check.
        EXPECT_NE(read, def) << c.text;
        EXPECT_EQ(*read, c.expected.value_or(std::vector<std::int32_t>{})) << "'" << c.text << "'";
        EXPECT_EQ(log.Contains("Problem with parse int array"), !c.expected) << "'" << c.text << "'";
        EXPECT_EQ(Store().GetString("array", ""), c.text);  // left unchanged
    }
}

TEST(Storage, GetArrayOfAbsentKeyReturnsTheVeryDefault) {
    TestRuntime rt;
    auto def = std::make_shared<std::vector<std::int32_t>>(std::vector<std::int32_t>{1, 2});
    // Compares pointers: the caller gets back the same array object, not an equal copy. A null
    // default therefore comes back as null, and only in that case must the caller check.
    EXPECT_EQ(Storage::GetArray("absent", def), def);
    EXPECT_EQ(Storage::GetArray("absent", nullptr), nullptr);
    EXPECT_FALSE(Store().HasKey("absent"));
}

TEST(Storage, ArrayRoundTrip) {
    TestRuntime rt;
    const std::vector<std::int32_t> values{3, -1, 20};
    Storage::SetArray("array", values);
    EXPECT_EQ(*Storage::GetArray("array", nullptr), values);
}

TEST(Storage, FlagSettersRaiseAfterTheSaveEvenWithoutChange) {
    struct EventCase {
        Storage::FlagEvent& (*event)();
        void (*set)(bool);
        const char* key;
    };
    const EventCase cases[] = {
        {Storage::OnVibroEnableChanged, Storage::SetVibroEnabled, "vibro_enabled"},
        {Storage::OnSoundEnableChanged, Storage::SetSoundsEnabled, "sounds_enabled"},
    };
    for (const EventCase& c : cases) {
        TestRuntime rt;
        c.set(true);                                      // no subscriber: nothing raised, nothing fails
        std::vector<std::pair<bool, std::int32_t>> seen;  // value raised, value then on disk
        // The handler reads the file at the moment it is called, so each pair shows whether the
        // save had already happened when the event was raised.
        const auto token = c.event().Subscribe([&](bool on) { seen.emplace_back(on, OnDisk(rt).GetInt(c.key, -1)); });
        c.set(true);
        c.set(false);
        c.set(false);
        // Three calls give three events, the repeated false included, so subscribers must cope
        // with being told a value they already have.
        EXPECT_EQ(seen, (std::vector<std::pair<bool, std::int32_t>>{{true, 1}, {false, 0}, {false, 0}})) << c.key;
        // The handler refers to local variables of this iteration, so it must be detached before
        // they go out of scope.
        c.event().Unsubscribe(token);
        c.set(true);
        EXPECT_EQ(seen.size(), 3u) << c.key;
    }
}

// Batches nest, and just the end of the outermost one saves. The inner one closes first here, and
// the file must still lack both keys after that.
TEST(Storage, ABatchSavesItsWritesTogetherWhenTheOutermostEnds) {
    TestRuntime rt;
    {
        Storage::WriteBatch outer;
        Storage::SetInt(Storage::Keys::currentLevel, 4);
        {
            Storage::WriteBatch inner;
            Storage::SetString("name", "x");
        }
        EXPECT_EQ(Storage::GetInt(Storage::Keys::currentLevel, 1), 4) << "reads see the writes at once";
        const SettingsStore disk = OnDisk(rt);
        EXPECT_FALSE(disk.HasKey(Storage::Keys::currentLevel)) << "nothing is saved before the outer batch ends";
        EXPECT_FALSE(disk.HasKey("name"));
    }
    const SettingsStore disk = OnDisk(rt);
    EXPECT_EQ(disk.GetInt(Storage::Keys::currentLevel, 1), 4);
    EXPECT_EQ(disk.GetString("name", ""), "x");
    // The end of the batch leaves nothing pending, so no further save is needed.
    EXPECT_FALSE(Store().HasUnsavedChanges());
    Storage::SetInt(Storage::Keys::coins, 3);
    EXPECT_EQ(OnDisk(rt).GetInt(Storage::Keys::coins, 0), 3) << "after the batch a write saves at once again";
}

TEST(Storage, ClearForgetsEveryKeyWithoutSaving) {
    TestRuntime rt;
    Storage::SetLicenseAgreementWasShown(true);
    Storage::SetSoundsEnabled(false);
    Storage::SetVibroEnabled(false);
    Storage::SetInt(Storage::Keys::currentLevel, 5);
    Storage::SetInt(Storage::Keys::coins, 40);
    // Written straight to the store, which does not save, so Clear has to forget an unsaved key as
    // well as the saved ones.
    Store().SetInt(Storage::Keys::fsVisit, 1700000000);
    Storage::Clear();
    EXPECT_FALSE(Storage::LicenseAgreementWasShown());
    // These two were saved as off, and reading true again shows that the keys are gone and the
    // defaults apply, not that the flags were reset to 0.
    EXPECT_TRUE(Storage::SoundsEnabled());
    EXPECT_TRUE(Storage::VibroEnabled());
    EXPECT_EQ(Storage::GetInt(Storage::Keys::currentLevel, 1), 1);
    EXPECT_EQ(Storage::GetInt(Storage::Keys::coins, 0), 0);
    EXPECT_FALSE(Store().HasKey(Storage::Keys::fsVisit));
    EXPECT_EQ(OnDisk(rt).GetInt(Storage::Keys::currentLevel, 1), 5);  // the clear reaches disk with the next save
    // Once saved, the cleared state replaces the old file contents, so the level 5 still found
    // above disappears too.
    EXPECT_TRUE(Store().Save());
    EXPECT_TRUE(OnDisk(rt).Entries().empty());
}

TEST(VibroController, VibratesOnlyWhileTheFlagIsOn) {
    TestRuntime rt;
    // Takes the place of the device's vibration service and notes each duration it is asked for.
    auto& recorder = engine::Vibration::Of(rt.runtime()).Install<engine::RecordingVibrationService>();
    VibroController::Vibrate(100);
    // The duration is passed on as given, with no range check, so a negative one reaches the
    // service.
    VibroController::Vibrate(-3);
    Storage::SetVibroEnabled(false);
    VibroController::Vibrate(100);
    // Goes around the setter, which can store only 1 or 0, to show that the controller follows the
    // same only-one rule.
    Store().SetInt(Storage::Keys::vibroEnabled, 2);  // not 1: off
    VibroController::Vibrate(100);
    Storage::SetVibroEnabled(true);
    VibroController::Vibrate(7);
    // Of the five calls, the two made while the flag was off left no trace, and they are not
    // replayed when it comes back on.
    EXPECT_EQ(recorder.calls, (std::vector<std::int32_t>{100, -3, 7}));
}

}  // namespace
}  // namespace base_module
