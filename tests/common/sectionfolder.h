#pragma once

#include "document/vorndoc.h"
#include "platform/fileio.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <filesystem>
#include <string>
#include <sys/stat.h>

// A folder holding one entry of each kind the rule for a folder's section files sorts out, each
// section file at a station of its own: taken, in byte order, "B.VRN" (upper case, 40 m),
// "a.vrn" (20 m) and "\xfe\xfd.vrn" (a name that is not UTF-8, 60 m); left out the hidden
// ".hidden.vrn" (80 m), which is counted, the sub-folder "sub.vrn" with "deeper.vrn" (100 m) in
// it, and "notes.txt". Its own name is the bytes given, which need not be UTF-8 either; it is
// removed with all it holds when the fixture goes.
class SectionFolder
{
public:
    explicit SectionFolder(const QByteArray &path) : m_path(path)
    {
        if (::mkdir(path.constData(), 0700) != 0 || ::mkdir((path + "/sub.vrn").constData(), 0700) != 0)
            qFatal("cannot make the section folder");
        save("a.vrn", QStringLiteral("K0+020"));
        save("B.VRN", QStringLiteral("K0+040"));
        save("\xfe\xfd.vrn", QStringLiteral("K0+060"));
        save(".hidden.vrn", QStringLiteral("K0+080"));
        save("sub.vrn/deeper.vrn", QStringLiteral("K0+100"));
        if (!writeFileAtomically(FileName::fromNative(path + "/notes.txt"), "not a section").ok)
            qFatal("cannot write notes.txt");
    }
    ~SectionFolder() { std::filesystem::remove_all(std::string(m_path.constData())); }
    SectionFolder(const SectionFolder &) = delete;
    SectionFolder &operator=(const SectionFolder &) = delete;

    const QByteArray &path() const { return m_path; }
    // The names of the entries taken, in the order listed.
    static QList<QByteArray> taken() { return {"B.VRN", "a.vrn", "\xfe\xfd.vrn"}; }
    // Their stations in that order, as the outline of a book shows them.
    static QStringList stations() { return {QStringLiteral("K0+040"), QStringLiteral("K0+020"), QStringLiteral("K0+060")}; }

private:
    void save(const QByteArray &name, const QString &station) const
    {
        CVornDoc doc;
        doc.OnNewDocument();
        doc.m_strStation = station;
        doc.m_dArea = 1;
        if (!doc.OnSaveDocument(FileName::fromNative(m_path + '/' + name)).ok)
            qFatal("cannot write the section file");
    }

    QByteArray m_path;
};
