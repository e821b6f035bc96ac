#pragma once
// Result: what an operation that can fail on outside input gives back (a file, the
// network, the store): its value, or why it failed. The failure is a message naming the
// file and the field by default; where a caller must tell failures apart it is a struct
// that says which (SqliteError, FileReadError, JsonError, FieldFault).
//
//   Result<std::string> Load(const std::filesystem::path& file) {
//       if (...) return Failure(fmt::format("'{}': field 'speed': expected a number", file.string()));
//       return text;
//   }
//   Result<> Save(...);                                   // nothing to give back but success
//
//   const Result<std::string> text = Load(file);
//   if (!text) return Failure(text.error());              // handed up unchanged
//   Use(*text);
//
// Programmer errors stay asserts and set-up faults exceptions; a Result is never both
// a value and a failure, and a value-less one is a success.
#include <cassert>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace engine {

/// A failure on its way into a Result: `return Failure(message);`.
template <class E>
struct Failure {
    explicit Failure(E e) : error(std::move(e)) {}
    E error;
};
Failure(const char*)->Failure<std::string>;

template <class T = void, class E = std::string>
class [[nodiscard]] Result {
public:
    Result(T value) : _state(std::in_place_index<0>, std::move(value)) {}
    template <class F>
    requires std::is_constructible_v<E, F> Result(Failure<F> failure)
        : _state(std::in_place_index<1>, std::move(failure.error)) {}
    // A null would read as a value: a pointer result fails through Failure only.
    Result(std::nullptr_t) = delete;

    bool ok() const { return _state.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& operator*() & { return Value(); }
    const T& operator*() const& { return Value(); }
    T&& operator*() && { return std::move(Value()); }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }

    const E& error() const {
        assert(!ok());
        return std::get<1>(_state);
    }

private:
    T& Value() {
        assert(ok());
        return std::get<0>(_state);
    }
    const T& Value() const {
        assert(ok());
        return std::get<0>(_state);
    }

    std::variant<T, E> _state;
};

template <class E>
class [[nodiscard]] Result<void, E> {
public:
    Result() = default;
    template <class F>
    requires std::is_constructible_v<E, F> Result(Failure<F> failure) : _error(std::move(failure.error)) {}

    bool ok() const { return !_error; }
    explicit operator bool() const { return ok(); }

    const E& error() const {
        assert(!ok());
        return *_error;
    }

private:
    std::optional<E> _error;
};

}  // namespace engine
