#pragma once

#include <QtGlobal>

#include <sys/resource.h>

// While it lives, no file of this process grows beyond the given size: a write past it fails
// with EFBIG, which the program tells as a full disk. A negative size sets no limit.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(qint64 bytes)
    {
        if (bytes < 0 || ::getrlimit(RLIMIT_FSIZE, &m_saved) != 0)
            return;
        struct rlimit limited = m_saved;
        limited.rlim_cur = rlim_t(bytes);
        m_set = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
        if (!m_set)
            qFatal("cannot limit the size of files");
    }
    ~FileSizeLimit()
    {
        if (m_set)
            ::setrlimit(RLIMIT_FSIZE, &m_saved);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    struct rlimit m_saved {};
    bool m_set = false;
};
