#pragma once

#include "platform/platform_error.h"

#include <cassert>
#include <utility>
#include <variant>

namespace flugweg::platform {

// What a platform function gives: its value, or the PlatformError that kept it from one. Tested
// like a pointer (`if (result)`), read with `*result` or `->`, the failure with error().
template <typename T> class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(PlatformError error) : state_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const noexcept { return state_.index() == 0; }
    explicit operator bool() const noexcept { return ok(); }

    T& operator*() & {
        assert(ok());
        return std::get<0>(state_);
    }
    const T& operator*() const& {
        assert(ok());
        return std::get<0>(state_);
    }
    T&& operator*() && {
        assert(ok());
        return std::get<0>(std::move(state_));
    }
    T* operator->() { return &**this; }
    const T* operator->() const { return &**this; }

    // The value, or `fallback` when there is none.
    T value_or(T fallback) const& { return ok() ? std::get<0>(state_) : std::move(fallback); }
    T value_or(T fallback) && {
        return ok() ? std::get<0>(std::move(state_)) : std::move(fallback);
    }

    const PlatformError& error() const& {
        assert(!ok());
        return std::get<1>(state_);
    }

private:
    std::variant<T, PlatformError> state_;
};

// Success with no value, or the failure.
template <> class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(PlatformError error) : error_(std::move(error)), failed_(true) {}

    bool ok() const noexcept { return !failed_; }
    explicit operator bool() const noexcept { return ok(); }

    const PlatformError& error() const& {
        assert(failed_);
        return error_;
    }

private:
    PlatformError error_;
    bool failed_ = false;
};

} // namespace flugweg::platform
