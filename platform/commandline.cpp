/*
 * Turns a batch command's raw arguments into file names and switches, and carries its output and
 * messages to two devices in one encoding. Parsing walks the arguments once from left to right and
 * stops at the first usage error, which travels back in the result. What is written goes through
 * one encoding step, and the exit codes tell the two kinds of failure apart: 1 for a command that
 * failed, 2 for one that was called wrongly.
 */
#include "platform/commandline.h"

#include "platform/showntext.h"

#include <QFile>
#include <QStringEncoder>

#include <fcntl.h>
#include <langinfo.h>
#include <unistd.h>

namespace {

const CommandOption *findOption(const CommandSyntax &syntax, const QByteArray &name)
{
    for (const CommandOption &option : syntax.options) {
        if (option.name == name)
            return &option;
    }
    return nullptr;
}

} // namespace

bool ParsedCommand::has(const QByteArray &option) const
{
    for (const auto &given : options) {
        if (given.first == option)
            return true;
    }
    return false;
}

QByteArray ParsedCommand::value(const QByteArray &option) const
{
    // Searched from the back, so "--dpi 300 --dpi 600" gives 600. An option that was not given and
    // one that takes no value both give an empty array; has() tells them apart.
    for (auto it = options.crbegin(); it != options.crend(); ++it) {
        if (it->first == option)
            return it->second;
    }
    return {};
}

ParsedCommand parseCommand(const CommandSyntax &syntax, const QList<QByteArray> &args)
{
    ParsedCommand parsed;
    const auto refuse = [&parsed](const QString &message) {
        parsed.result = Result::failure(message);
        return parsed;
    };
    const auto aboutOption = [](const QString &text, const QByteArray &name) {
        return text.isEmpty() ? QString() : text.arg(QFile::decodeName(name));
    };
    if (args.value(0) != syntax.command)
        return refuse(QString());
    bool optionsEnded = false;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QByteArray &arg = args.at(i);
        // A single dash does not make a switch: "-x" is a file name.
        if (optionsEnded || !arg.startsWith("--")) {
            parsed.files.append(FileName::fromNative(arg));
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        const CommandOption *option = findOption(syntax, arg);
        if (!option)
            return refuse(aboutOption(syntax.unknownOption, arg));
        if (option->once && parsed.has(option->name))
            return refuse(aboutOption(syntax.repeatedOption, arg));
        QByteArray value;
        if (option->takesValue) {
            // The next argument is taken whatever it looks like, so "--dpi --no-grid" makes
            // "--no-grid" the value. given keeps a missing value apart from an empty one, since
            // only the empty one is answered with emptyValue.
            const bool given = i + 1 < args.size();
            value = args.value(++i);
            if (given && value.isEmpty() && option->badValue.isEmpty())
                return refuse(aboutOption(syntax.emptyValue, arg));
            if (value.isEmpty() || (option->accepts && !option->accepts(value)))
                return refuse(option->badValue);
        }
        parsed.options.append({option->name, value});
    }
    const qsizetype count = parsed.files.size();
    if (count < syntax.minFiles || (syntax.maxFiles >= 0 && count > syntax.maxFiles))
        return refuse(syntax.wrongFileCount);
    return parsed;
}

QByteArray consoleEncodingFor(const QByteArray &codeset)
{
    const QByteArray ascii[] = {"ANSI_X3.4-1968", "ASCII", "US-ASCII", "646"};
    // Case does not matter: "us-ascii" gives UTF-8, while "ISO-8859-1" passes both tests and comes
    // back as it is.
    for (const QByteArray &name : ascii) {
        if (codeset.compare(name, Qt::CaseInsensitive) == 0)
            return "UTF-8";
    }
    if (codeset.isEmpty() || !QStringEncoder(codeset.constData()).isValid())
        return "UTF-8";
    return codeset;
}

QByteArray consoleEncoding()
{
    // The program's locale is the environment's once QCoreApplication has set it up.
    const char *codeset = ::nl_langinfo(CODESET);
    return consoleEncodingFor(codeset ? QByteArray(codeset) : QByteArray());
}

QByteArray CommandStreams::encoded(const QString &text) const
{
    // A fresh encoder for each text, so no conversion state carries over from the one before.
    QStringEncoder encoder(m_encoding.constData());
    return encoder.encode(text);
}

bool CommandStreams::print(const QString &text)
{
    const QByteArray bytes = encoded(text);
    // write() gives -1 on an error and may take fewer bytes than offered; neither equals the size.
    return m_out.write(bytes) == bytes.size();
}

int CommandStreams::fail(const Result &failure)
{
    warn(failure.message);
    return 1;
}

void CommandStreams::warn(const QString &message)
{
    m_err.write(encoded(shownMessage(message) + QLatin1Char('\n')));
}

int CommandStreams::usageError(const CommandSyntax &syntax, const QString &message)
{
    QString text = message.isEmpty() ? QString() : message + QLatin1Char('\n');
    m_err.write(encoded(shownMessage(text) + syntax.usage + QLatin1Char('\n')));
    return 2;
}

int runOnStandardStreams(const std::function<int(QIODevice &out, QIODevice &err)> &command)
{
    // With standard output closed, the next file opened would take its place and receive what
    // is printed; a descriptor open for reading only keeps the place and makes the write fail.
    if (::fcntl(STDOUT_FILENO, F_GETFD) < 0)
        ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    QFile out;
    QFile err;
    // Unbuffered, so a failed write shows in print() at once and not at a later flush. Files
    // opened by descriptor this way leave the descriptors open when they are destroyed.
    out.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
    err.open(STDERR_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
    return command(out, err);
}
