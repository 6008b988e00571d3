#pragma once

#include <QString>

#include <utility>

// "FILE: message": what went wrong with one file among many, with the file's name in front.
inline QString fileMessage(const QString &file, const QString &message)
{
    return QStringLiteral("%1: %2").arg(file, message);
}

// What an action that can fail came to: done, or the sentence the user is shown for why not,
// with the file that sentence names when it names one.
struct Result
{
    bool ok = true;
    QString message;
    // The file the message names, as the user reads its name; empty when it names none.
    QString file;

    explicit operator bool() const { return ok; }
    static Result failure(const QString &message) { return {false, message, {}}; }
    // A failure whose message names the file it concerns ("没有找到 FILE。").
    static Result failureNaming(const QString &file, const QString &message) { return {false, message, file}; }
    // This result as one about file: a failure that names no file yet gets file's name in front
    // ("FILE: 非预期的文件格式。"); one that names its file already stays as it is.
    Result about(const QString &name) const
    {
        if (ok || !file.isEmpty())
            return *this;
        return failureNaming(name, fileMessage(name, message));
    }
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
