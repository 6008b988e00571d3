#pragma once

#include <QString>

// What an action that can fail came to: done, or the sentence the user is shown for why not.
struct Result
{
    bool ok = true;
    QString message;

    explicit operator bool() const { return ok; }
    static Result failure(const QString &message) { return {false, message}; }
};
