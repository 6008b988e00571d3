/*
 * Every step depends on m_open: a successful StartDoc sets it and it is cleared before EndDoc is
 * called, so an opened document is ended once, by endDoc, fail or the destructor.
 */
#include "platform/pagedriver.h"

#include <QCoreApplication>

QString PageDriver::printJobFailed()
{
    return QCoreApplication::translate("PageDriver", "无法启动打印作业。");
}

PageDriver::PageDriver(CDC &dc, const QString &failure)
    : m_dc(dc), m_failure(failure)
{
}

PageDriver::~PageDriver()
{
    if (m_open)
        m_dc.EndDoc();
}

Result PageDriver::fail()
{
    if (m_open) {
        m_open = false;
        m_dc.EndDoc();
    }
    return Result::failure(m_failure);
}

Result PageDriver::startDoc(const QString &docName)
{
    // A second start while a document is open fails and also ends the open one.
    if (m_open || m_dc.StartDoc(docName) <= 0)
        return fail();
    m_open = true;
    return {};
}

Result PageDriver::page(const std::function<void(CDC &)> &draw)
{
    // After a failure m_open is false, so later pages fail without reaching the surface.
    if (!m_open || m_dc.StartPage() <= 0)
        return fail();
    draw(m_dc);
    if (m_dc.EndPage() <= 0)
        return fail();
    return {};
}

Result PageDriver::endDoc()
{
    if (!m_open)
        return fail();
    m_open = false;
    return m_dc.EndDoc() > 0 ? Result{} : Result::failure(m_failure);
}

Result PageDriver::print(CDC &dc, const QString &docName, int pages, const std::function<void(CDC &, int)> &drawPage,
                         const QString &failure)
{
    PageDriver driver(dc, failure);
    if (Result started = driver.startDoc(docName); !started.ok)
        return started;
    // With pages at 0 or below, the document is started and ended without a page.
    for (int number = 0; number < pages; ++number) {
        if (Result done = driver.page([&](CDC &surface) { drawPage(surface, number); }); !done.ok)
            return done;
    }
    return driver.endDoc();
}
