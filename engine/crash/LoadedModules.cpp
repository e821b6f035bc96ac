/*
 * Copies the dynamic loader's module list into a fixed table that can be searched without a lock.
 * Refresh has dl_iterate_phdr call AddModule for each module, which records the address range,
 * load bias, path and build id, and then publishes the table through g_current. Find and Own read
 * only the published table, so they give null until the first Refresh.
 */
#include "engine/crash/LoadedModules.h"

#include "engine/core/HexText.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <elf.h>
#include <link.h>
#include <mutex>
#include <span>
#include <unistd.h>

namespace engine {
namespace {

struct Table {
    LoadedModule modules[LoadedModules::kMaxModules];
    std::size_t count = 0;
};

// Two tables: Refresh fills the one not in use and then switches, so a handler reading
// meanwhile always sees a whole table.
Table g_tables[2];
// -1 means no table has been filled yet.
std::atomic<int> g_current{-1};
std::mutex g_refresh;

// The loaded image's memory at `address`, which dl_iterate_phdr gives as an integer.
template <class T>
const T* MappedAt(ElfW(Addr) address) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the loader mapped this address; no pointer to it exists
    return reinterpret_cast<const T*>(address);
}

// Walks the notes of each PT_NOTE segment until it meets the GNU build id; a module without one
// keeps size 0.
void ReadBuildId(const dl_phdr_info& info, LoadedModule& module) {
    module.buildIdSize = 0;
    for (int i = 0; i < info.dlpi_phnum; ++i) {
        const ElfW(Phdr)& header = info.dlpi_phdr[i];
        if (header.p_type != PT_NOTE) continue;
        auto at = info.dlpi_addr + header.p_vaddr;
        const auto end = at + header.p_memsz;
        while (at + sizeof(ElfW(Nhdr)) <= end) {
            const auto* note = MappedAt<ElfW(Nhdr)>(at);
            const auto name = at + sizeof(ElfW(Nhdr));
            // Name and descriptor are each padded to 4 bytes, so a 5-byte name takes up 8. Without
            // the rounding the walk would lose the start of the next note.
            const auto desc = name + ((note->n_namesz + 3) & ~3u);
            if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 &&
                std::memcmp(MappedAt<char>(name), "GNU", 4) == 0) {
                // An id longer than the 20-byte array is cut to fit it.
                module.buildIdSize =
                    std::uint8_t(note->n_descsz < sizeof module.buildId ? note->n_descsz : sizeof module.buildId);
                std::memcpy(module.buildId, MappedAt<unsigned char>(desc), module.buildIdSize);
                return;
            }
            at = desc + ((note->n_descsz + 3) & ~3u);
        }
    }
}

int AddModule(dl_phdr_info* info, std::size_t, void* data) {
    auto& table = *static_cast<Table*>(data);
    // A nonzero return ends dl_iterate_phdr, so a full table keeps the first 256 modules.
    if (table.count == LoadedModules::kMaxModules) return 1;
    LoadedModule& module = table.modules[table.count];
    std::uintptr_t low = UINTPTR_MAX, high = 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        if (header.p_type != PT_LOAD) continue;
        // The range runs from the lowest to the highest loadable segment, so addresses in gaps
        // between segments count as the module's too.
        low = std::min<std::uintptr_t>(low, info->dlpi_addr + header.p_vaddr);
        high = std::max<std::uintptr_t>(high, info->dlpi_addr + header.p_vaddr + header.p_memsz);
    }
    // Without a loadable segment low is still UINTPTR_MAX and high 0. The module is skipped and
    // its slot goes to the next one.
    if (low >= high) return 0;
    module.start = low;
    module.end = high;
    module.bias = info->dlpi_addr;
    const char* name = info->dlpi_name ? info->dlpi_name : "";
    module.name[0] = '\0';
    // The loader lists the program first, with no name.
    if (!*name && table.count == 0) {
        // readlink adds no zero byte, hence the spare byte and the explicit end below. On failure
        // it returns -1 and the name stays empty.
        const ssize_t size = readlink("/proc/self/exe", module.name, sizeof module.name - 1);
        module.name[size > 0 ? size : 0] = '\0';
    } else {
        std::strncpy(module.name, name, sizeof module.name - 1);
        // strncpy leaves a name that fills the buffer unterminated.
        module.name[sizeof module.name - 1] = '\0';
    }
    ReadBuildId(*info, module);
    ++table.count;
    return 0;
}

}  // namespace

void LoadedModules::Refresh() {
    // Keeps two refreshes from filling the same table. Find does not take this lock, since a
    // signal may interrupt the thread that holds it.
    std::lock_guard lock(g_refresh);
    // From -1 or 1 the next table is 0, from 0 it is 1.
    const int next = g_current.load(std::memory_order_relaxed) == 0 ? 1 : 0;
    Table& table = g_tables[next];
    table.count = 0;
    dl_iterate_phdr(AddModule, &table);
    // Published only after the table is filled; the acquire load in Find then sees its entries.
    g_current.store(next, std::memory_order_release);
}

const LoadedModule* LoadedModules::Find(std::uintptr_t address) {
    const int current = g_current.load(std::memory_order_acquire);
    if (current < 0) return nullptr;
    const Table& table = g_tables[current];
    for (std::size_t i = 0; i < table.count; ++i)
        if (address >= table.modules[i].start && address < table.modules[i].end) return &table.modules[i];
    return nullptr;
}

// Looks up the address of this very function, which lies in whichever module the code was linked
// into.
const LoadedModule* LoadedModules::Own() { return Find(reinterpret_cast<std::uintptr_t>(&LoadedModules::Own)); }

std::string BuildIdText(const LoadedModule* module) {
    if (!module) return {};
    return HexText(std::span(module->buildId, module->buildIdSize));
}

std::string_view BaseName(std::string_view path) {
    const auto slash = path.rfind('/');
    // A path without a slash comes back whole, and one that ends in a slash gives "". The result
    // points into `path`, so it lives no longer than that text.
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace engine
