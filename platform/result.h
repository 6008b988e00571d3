#pragma once

#include <QString>

#include <utility>

// What an action that can fail came to: done, or the sentence the user is shown for why not.
struct Result
{
    bool ok = true;
    QString message;

    explicit operator bool() const { return ok; }
    static Result failure(const QString &message) { return {false, message}; }
    bool operator==(const Result &) const = default;
};

// What an action that makes something came to: the thing when the result is ok, and the result.
template <typename T>
struct Expected
{
    T value{};
    Result result;

    static Expected failure(const QString &message) { return {T{}, Result::failure(message)}; }
    static Expected failure(const Result &result) { return {T{}, result}; }
};
