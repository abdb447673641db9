// A value or a one-line message saying what went wrong; returned by everything that reads
// outside input (files, stored values, command lines) instead of throwing.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace engine {

template <class T>
class Result {
public:
    Result(T value) : value_(std::move(value)) {}
    static Result Fail(std::string message) { return Result(std::move(message), 0); }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    T& value() { return *value_; }
    const T& value() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    const std::string& error() const { return error_; }

private:
    Result(std::string message, int) : error_(std::move(message)) {}
    std::optional<T> value_;
    std::string error_;
};

}  // namespace engine
