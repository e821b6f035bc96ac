#pragma once
// Service<T>(runtime): the runtime's one T, made with T(Runtime&) on first use and kept
// until the runtime ends: after its scenes are torn down, in the reverse order of making,
// so a service may use those made before it. A service offers itself through two
// accessors defined in its .cpp, Of for a caller that holds a runtime and Current for one
// that holds none:
//
//   Audio& Audio::Of(Runtime& runtime) { return Service<Audio>(runtime); }
//   Audio* Audio::Current() { return CurrentService<Audio>(); }   // null without a runtime
//
// FindService and FindCurrentService only look: null when none has been made.
#include <typeindex>

namespace engine {

class Runtime;

namespace detail {
using MakeService = void* (*)(Runtime& runtime);
using EndService = void (*)(void* service);
template <class T>
void* Make(Runtime& runtime) {
    return new T(runtime);
}
template <class T>
void End(void* service) {
    delete static_cast<T*>(service);
}
void* GetService(Runtime& runtime, std::type_index type, MakeService make, EndService end);
void* GetCurrentService(std::type_index type, MakeService make, EndService end);
void* FindService(const Runtime& runtime, std::type_index type);
void* FindCurrentService(std::type_index type);
}  // namespace detail

template <class T>
T& Service(Runtime& runtime) {
    return *static_cast<T*>(detail::GetService(runtime, typeid(T), &detail::Make<T>, &detail::End<T>));
}
template <class T>
T* CurrentService() {
    return static_cast<T*>(detail::GetCurrentService(typeid(T), &detail::Make<T>, &detail::End<T>));
}
template <class T>
T* FindService(const Runtime& runtime) {
    return static_cast<T*>(detail::FindService(runtime, typeid(T)));
}
template <class T>
T* FindCurrentService() {
    return static_cast<T*>(detail::FindCurrentService(typeid(T)));
}

}  // namespace engine
