#include "engine/core/LogHistory.h"

#include <atomic>

namespace engine {
namespace {

struct Slot {
    std::atomic<std::size_t> size{0};
    char text[LogHistory::kLineSize];
};

Slot g_slots[LogHistory::kLines];
std::atomic<std::size_t> g_written{0};

void Put(Slot& slot, std::size_t& at, std::string_view part) {
    for (char c : part) {
        if (at == LogHistory::kLineSize) return;
        slot.text[at++] = static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    }
}

}  // namespace

void LogHistory::Add(std::string_view level, std::string_view module, std::string_view text) {
    const std::size_t index = g_written.fetch_add(1, std::memory_order_relaxed);
    Slot& slot = g_slots[index % kLines];
    slot.size.store(0, std::memory_order_relaxed);
    std::size_t at = 0;
    Put(slot, at, level);
    Put(slot, at, ": ");
    Put(slot, at, module);
    Put(slot, at, ": ");
    Put(slot, at, text);
    slot.size.store(at, std::memory_order_release);
}

std::size_t LogHistory::Written() { return g_written.load(std::memory_order_acquire); }

std::string_view LogHistory::Line(std::size_t slot) {
    const Slot& s = g_slots[slot];
    return {s.text, s.size.load(std::memory_order_acquire)};
}

}  // namespace engine
