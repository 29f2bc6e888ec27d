// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace binary {

// The reason an operation failed, handed to a Result: `return binary::Failure {"disk full"};`.
template<typename Error> struct Failure {
    Error error;
};
template<typename Error> Failure(Error) -> Failure<Error>;
Failure(const char*)->Failure<std::string>;

// What an operation of platform/ or skin/ that can fail returns: its value, or the reason it failed,
// never both. The standard's std::expected (C++23) is not in the compilers the program is built with;
// this is the part of it the program uses, under the same names (value(), error(), operator*, the test
// for success), so that moving to it is a rename: Result to std::expected, Failure to std::unexpected.
// The value of a failed result, or the error of a successful one, is not there: asking for it throws
// std::bad_variant_access (std::bad_optional_access for Result<void>).
template<typename Value, typename Error = std::string> class [[nodiscard]] Result {
public:
    Result(Value value)
        : m_state(std::in_place_index<0>, std::move(value))
    { }
    template<typename Reason>
    Result(Failure<Reason> failure)
        : m_state(std::in_place_index<1>, std::move(failure.error))
    { }

    explicit operator bool() const { return m_state.index() == 0; }

    Value& value() & { return std::get<0>(m_state); }
    const Value& value() const& { return std::get<0>(m_state); }
    Value&& value() && { return std::get<0>(std::move(m_state)); }
    Value& operator*() & { return value(); }
    const Value& operator*() const& { return value(); }
    Value* operator->() { return &value(); }
    const Value* operator->() const { return &value(); }

    [[nodiscard]] const Error& error() const { return std::get<1>(m_state); }

private:
    std::variant<Value, Error> m_state;
};

// An operation that only succeeds or fails.
template<typename Error> class [[nodiscard]] Result<void, Error> {
public:
    Result() = default;
    template<typename Reason>
    Result(Failure<Reason> failure)
        : m_error(std::move(failure.error))
    { }

    explicit operator bool() const { return !m_error.has_value(); }

    [[nodiscard]] const Error& error() const { return m_error.value(); }

private:
    std::optional<Error> m_error;
};

} // namespace binary
