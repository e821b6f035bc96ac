/*
 * Puts a thin SQLite VFS in front of the default one, so that a test can make chosen files run out
 * of disk space or open read-only. The constructor copies the real VFS, swaps in its own file
 * calls and registers the copy as the default; Open then pairs each file with a real one, to which
 * the I/O methods forward. A single shared State holds the suffix, the fault and the switch.
 * Disk-full is looked up on each write, truncate and sync, so switching it affects files already
 * open, while read-only is settled when a file is opened.
 */
#include "tests/support/FaultVfs.h"

#include <sqlite3.h>

#include <cassert>
#include <cstring>
#include <string_view>

namespace engine::testing {
namespace {

struct State {
    sqlite3_vfs* real = nullptr;
    sqlite3_vfs vfs{};
    std::string suffix;
    ScopedFaultVfs::Fault fault = ScopedFaultVfs::Fault::DiskFull;
    bool active = false;  ///< registered
    bool on = false;      ///< failing
};

// The callbacks are plain functions, so they share this one static object. It also keeps the
// registered VFS struct alive for the whole process.
State& Current() {
    static State state;
    return state;
}

// Our file: the real VFS's file follows it in the same allocation.
struct FaultFile {
    // Must stay the first member: SQLite holds only a sqlite3_file pointer, and Of casts it
    // straight back to FaultFile.
    sqlite3_file base;
    // Decided once in Open from the file name, as later calls no longer get the name.
    bool matches;
    sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

FaultFile* Of(sqlite3_file* file) { return reinterpret_cast<FaultFile*>(file); }
sqlite3_file* Real(sqlite3_file* file) { return Of(file)->Real(); }

// Once the scope has ended, active is false, so a file still open goes back to plain forwarding.
bool Full(sqlite3_file* file) {
    const State& state = Current();
    return Of(file)->matches && state.active && state.on && state.fault == ScopedFaultVfs::Fault::DiskFull;
}

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
    return Real(f)->pMethods->xRead(Real(f), data, amount, offset);
}
// The fault is returned before the real file is touched, so a failed write leaves no partial data.
// Reads and locks have no such check and keep working on a "full" disk.
int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    return Full(f) ? SQLITE_FULL : Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    return Full(f) ? SQLITE_FULL : Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) { return Full(f) ? SQLITE_FULL : Real(f)->pMethods->xSync(Real(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
    return Real(f)->pMethods->xUnfetch(Real(f), offset, page);
}

// Version 3 methods; the default unix VFS has them all.
const sqlite3_io_methods kMethods{3,
                                  Close,
                                  Read,
                                  Write,
                                  Truncate,
                                  Sync,
                                  FileSize,
                                  Lock,
                                  Unlock,
                                  CheckReservedLock,
                                  FileControl,
                                  SectorSize,
                                  DeviceCharacteristics,
                                  ShmMap,
                                  ShmLock,
                                  ShmBarrier,
                                  ShmUnmap,
                                  Fetch,
                                  Unfetch};

bool Matches(const char* name) {
    // SQLite opens some temporary files with a null name, which a string_view must not be built
    // from.
    const std::string_view n = name ? name : "";
    return n.ends_with(Current().suffix);
}

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    State& state = Current();
    FaultFile* ours = Of(file);
    // SQLite calls xClose only on a file whose pMethods is set, so it stays null until the real
    // open has succeeded.
    ours->base.pMethods = nullptr;
    ours->matches = Matches(name);
    const bool readOnly = ours->matches && state.on && state.fault == ScopedFaultVfs::Fault::ReadOnly;
    // CREATE goes together with READWRITE because SQLite allows it only with that flag. A missing
    // file is therefore not created, and its failed open is reported as SQLITE_CANTOPEN.
    if (readOnly && (flags & SQLITE_OPEN_READWRITE))
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    const int rc = state.real->xOpen(state.real, name, ours->Real(), flags, outFlags);
    if (rc != SQLITE_OK) return readOnly ? SQLITE_CANTOPEN : rc;
    ours->base.pMethods = &kMethods;
    return SQLITE_OK;
}

// These forwarders hand the real VFS its own pointer instead of the modified copy.
int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    return Current().real->xDelete(Current().real, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return Current().real->xAccess(Current().real, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return Current().real->xFullPathname(Current().real, name, size, out);
}

}  // namespace

ScopedFaultVfs::ScopedFaultVfs(std::string suffix, Fault fault, bool on) {
    State& state = Current();
    assert(!state.active && "one fault VFS at a time");
    sqlite3_initialize();
    // A null name asks for the current default VFS, which is the one to wrap.
    state.real = sqlite3_vfs_find(nullptr);
    state.suffix = std::move(suffix);
    state.fault = fault;
    state.on = on;
    // The real VFS's other calls (randomness, time, dlopen...) serve as they are.
    state.vfs = *state.real;
    // Version 1 tells SQLite not to call the newer VFS methods that were copied along.
    state.vfs.iVersion = 1;
    // SQLite allocates this many bytes per file: ours first, then the real VFS's file, where
    // Real() looks for it.
    state.vfs.szOsFile = static_cast<int>(sizeof(FaultFile)) + state.real->szOsFile;
    state.vfs.zName = "sheep-test-faults";
    // The copied link belongs to the real VFS's place in SQLite's list; registering sets a new
    // one.
    state.vfs.pNext = nullptr;
    state.vfs.xOpen = Open;
    state.vfs.xDelete = Delete;
    state.vfs.xAccess = Access;
    state.vfs.xFullPathname = FullPathname;
    state.active = true;
    // The 1 makes it the default, so connections opened from now on without naming a VFS go
    // through it.
    sqlite3_vfs_register(&state.vfs, 1);
}

void ScopedFaultVfs::Set(bool on) { Current().on = on; }

ScopedFaultVfs::~ScopedFaultVfs() {
    State& state = Current();
    sqlite3_vfs_unregister(&state.vfs);
    // Registering the real VFS again makes it the default explicitly, as removing the default
    // leaves SQLite to choose one.
    sqlite3_vfs_register(state.real, 1);
    state.active = false;
}

}  // namespace engine::testing
