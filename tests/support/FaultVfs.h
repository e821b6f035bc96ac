#pragma once
// ScopedFaultVfs: SQLite faults a test run as root cannot make real. While one lives, a
// VFS over the default one is the process's default, so every connection opened then
// goes through it; files whose name ends with `suffix` fail as asked:
//   DiskFull: every write, truncation and sync fails with SQLITE_FULL (a full disk);
//   ReadOnly: the file opens read-only (and cannot be created), as the default VFS
//             opens a file the process may not write.
//
//   ScopedFaultVfs full("settings.db-wal", ScopedFaultVfs::Fault::DiskFull, false);
//   SettingsStore store(dir);          // opened through it, no fault yet
//   full.Set(true);
//   EXPECT_FALSE(store.Save());
//
// Files opened through it keep to it after it ends (then without faults).
#include <string>

namespace engine::testing {

class ScopedFaultVfs {
public:
    enum class Fault { DiskFull, ReadOnly };

    ScopedFaultVfs(std::string suffix, Fault fault, bool on = true);
    ~ScopedFaultVfs();
    /// Turns the fault on or off: at once for writes, at the next open for ReadOnly.
    void Set(bool on);
    ScopedFaultVfs(const ScopedFaultVfs&) = delete;
    ScopedFaultVfs& operator=(const ScopedFaultVfs&) = delete;
};

}  // namespace engine::testing
