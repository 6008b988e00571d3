#pragma once

#include "platform/cdc.h"
#include "platform/result.h"

#include <QString>

#include <functional>

// Runs one document on a surface: starts it, starts and ends each page around its drawing and
// ends it. The first step the surface refuses ends the document and comes back as the message
// given; the pages are drawn one at a time, so a caller may stream any number of them.
class PageDriver
{
public:
    static QString printJobFailed();

    explicit PageDriver(CDC &dc, const QString &failure = printJobFailed());
    // A document still open (its caller left early) is ended here.
    ~PageDriver();
    PageDriver(const PageDriver &) = delete;
    PageDriver &operator=(const PageDriver &) = delete;

    Result startDoc(const QString &docName);
    Result page(const std::function<void(CDC &)> &draw);
    Result endDoc();

    // A whole document of pages 0 to pages - 1.
    static Result print(CDC &dc, const QString &docName, int pages, const std::function<void(CDC &, int)> &drawPage,
                        const QString &failure = printJobFailed());

private:
    Result fail();

    CDC &m_dc;
    QString m_failure;
    bool m_open = false;
};
