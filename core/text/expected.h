#pragma once

#include "text/error.h"

#include <QList>

#include <optional>
#include <utility>
#include <variant>

namespace wm {

// A value or the error that prevented it. The core reports failures this way;
// the window layer turns an Error into the standard error report. Readers
// whose failures the window words itself name their own error type.
template <typename T, typename E = Error> class Expected {
  public:
    Expected(T value) : m_state(std::move(value)) {}
    Expected(E error) : m_state(std::move(error)) {}

    explicit operator bool() const { return std::holds_alternative<T>(m_state); }

    const T& value() const& { return std::get<T>(m_state); }
    T&& value() && { return std::get<T>(std::move(m_state)); }
    T value_or(T fallback) const& { return *this ? value() : std::move(fallback); }
    const T& operator*() const& { return value(); }
    const T* operator->() const { return &value(); }

    const E& error() const { return std::get<E>(m_state); }

  private:
    std::variant<T, E> m_state;
};

// The result of an operation that gives nothing back but may fail.
using Failure = std::optional<Error>;

// What an operation found to report, to be shown once each, in order, by the
// window layer: it went on after them.
using Reports = QList<Error>;

// What a call did: whether it went through, and what it found to report.
struct Result {
    bool done = true;
    Reports reports;
};

} // namespace wm
