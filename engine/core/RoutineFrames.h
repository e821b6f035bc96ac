#pragma once
// RoutineFrames: where routine (coroutine) frames live. A frame given back is kept, per
// size class, for the next routine of that size on the same thread, so a game that starts
// the same routines again and again (a blink per hit, a spawner per level) stops asking
// the heap once warm. Frames larger than the largest class come from the heap as usual.
//
//   void* frame = RoutineFrames::Allocate(size);   // what promise_type::operator new does
//   RoutineFrames::Free(frame, size);              // and its sized operator delete
#include <cstddef>

namespace engine::RoutineFrames {

inline constexpr std::size_t kGranule = 64;    ///< bytes; sizes round up to a multiple
inline constexpr std::size_t kLargest = 4096;  ///< bytes; bigger frames are not kept
#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer builds keep nothing, so a use of an ended routine's frame is still caught.
inline constexpr bool kKeepsFrames = false;
#else
inline constexpr bool kKeepsFrames = true;
#endif

void* Allocate(std::size_t size);
/// `size` must be the size Allocate was given.
void Free(void* frame, std::size_t size) noexcept;

}  // namespace engine::RoutineFrames
