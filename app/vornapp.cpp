#include "app/vornapp.h"

#include "app/translation.h"
#include "resources/strings.h"

#include "app/childframe.h"
#include "app/mainframe.h"
#include "app/roadframe.h"
#include "app/waitcursor.h"

#include "platform/doctemplate.h"
#include "drawing/drawview.h"
#include "drawing/roaddrawingdialog.h"
#include "drawing/sectionpdf.h"
#include "platform/fonts.h"
#include "platform/gbk.h"
#include "platform/messagebox.h"
#include "platform/pagedriver.h"
#include "platform/printerdc.h"
#include "platform/printsupport.h"
#include "document/vorndoc.h"
#include "form/vornview.h"
#include "road/roaddoc.h"
#include "road/roadview.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMdiArea>
#include <QSettings>
#include <QThreadPool>
#include <QTranslator>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <sys/stat.h>

namespace {

const QString kRegistryKey = strings::settingsCompany();
const QString kAppName = strings::settingsProduct();
// The files' kinds. A new document's name ("横断面1") stays Chinese in every language: it names
// the files exported from it and their titles.
QString sectionDocString()
{
    return QStringLiteral("\n横断面\nVorn\n") + QCoreApplication::translate("CVornApp", "横断面文件 (*.vrn)")
           + QStringLiteral("\n.vrn\nVorn.Document\nVorn Document");
}

QString roadDocString()
{
    return QStringLiteral("\n道路\nVorn 道路\n") + QCoreApplication::translate("CVornApp", "道路文件 (*.vrd)")
           + QStringLiteral("\n.vrd\nVorn.Road\nVorn Road");
}
// Qt's raster engine hands every fill of about a hundred rows or more to the global thread
// pool, cut in pieces of some 64 rows, and waits for them all. On the screen such fills are
// scroll bars, frames and panes a few hundred rows high, where waking another thread costs more
// than its piece: on 15 cores the window's first paint took 0.6 ms longer with one thread a core
// than with three. The export commands, which fill whole pages at print resolution, keep one a
// core.
void limitPaintThreads()
{
    QThreadPool *pool = QThreadPool::globalInstance();
    pool->setMaxThreadCount(std::min(pool->maxThreadCount(), 3));
}

QString noPrinter()
{
    return QCoreApplication::translate("CVornApp", "没有可用的打印机。");
}

QString noSuchPrinter()
{
    return QCoreApplication::translate("CVornApp", "没有找到打印机 %1。");
}

QString drawBeforeSaving()
{
    return QCoreApplication::translate("CVornApp", "坐标点尚未绘制，是否先绘制？");
}

bool hasUndrawnEdits(const CChildFrame *frame)
{
    return frame && frame->formView()->hasUndrawnEdits();
}

// False only when the file or a folder on its path is missing, not when it cannot be reached.
bool fileExists(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

// Points files from a spreadsheet or an instrument, which go into a form, not into a window of their own.
bool isPointsFileName(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix();
    return suffix.compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0
        || suffix.compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0;
}

bool isRoadFileName(const QString &path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("vrd"), Qt::CaseInsensitive) == 0;
}

} // namespace

CVornApp::CVornApp()
    : m_recentFiles(QStringLiteral("Recent File List"), QStringLiteral("File%1"), RecentFileCount,
                    RecentFileDisplayLength)
{
}

CVornApp::~CVornApp()
{
    m_bClosingAll = true;
    m_pMainWnd.reset();
    qDeleteAll(m_documents);
    qDeleteAll(m_roads);
}

QSettings CVornApp::settings() const
{
    // QSettings cannot be copied; returning the temporary directly builds it in the caller's
    // variable.
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, kRegistryKey, kAppName);
}

bool CVornApp::InitInstance(const QStringList &arguments)
{
    QCoreApplication::setApplicationName(kAppName);
    // The desktop entry it is installed under, so that the desktop matches its windows to it.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.vorn.Vorn"));
    // Without Qt's GBK converter every text read or saved would be lost: stop before any file.
    if (!gbk::isAvailable()) {
        AfxMessageBox(gbk::unavailableMessage());
        m_nExitCode = 1;
        return false;
    }
    loadQtTranslation();
    limitPaintThreads();
    installSongSubstitutes();
    QApplication::setFont(interfaceFont(QApplication::font()));
    LoadStdProfileSettings();

    m_pDocTemplate = std::make_unique<CMultiDocTemplate>(sectionDocString(), [] { return std::make_unique<CVornDoc>(); });
    m_pRoadTemplate = std::make_unique<CMultiDocTemplate>(roadDocString(), [] { return std::make_unique<CRoadDoc>(); });

    m_pMainWnd = std::make_unique<CMainFrame>(*this);
    m_pMainWnd->LoadFrame();
    m_pMainWnd->setAcceptDrops(true);

    if (!ProcessShellCommand(CCommandLineInfo::parse(arguments)))
        return false;

    m_pMainWnd->showCentred(QSize(1020, 700));
    return true;
}

// Qt's own dialogs (file, print, colour, preview) speak Chinese like the rest of the program,
// whatever the desktop's language, unless the interface is English.
void CVornApp::loadQtTranslation()
{
    if (englishInterface())
        return;
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator.get());
        m_pQtTranslator = std::move(translator);
    }
}

void CVornApp::ExitInstance()
{
    SaveStdProfileSettings();
}

void CVornApp::LoadStdProfileSettings()
{
    QSettings s = settings();
    m_recentFiles.ReadList(s);
    m_nNumPreviewPages = s.value(QStringLiteral("Settings/PreviewPages"), 0).toInt();
}

void CVornApp::SaveStdProfileSettings() const
{
    QSettings s = settings();
    m_recentFiles.WriteList(s);
    const QString previewPages = QStringLiteral("Settings/PreviewPages");
    if (m_nNumPreviewPages != 0 && s.value(previewPages).toInt() != m_nNumPreviewPages)
        s.setValue(previewPages, m_nNumPreviewPages);
}

// The result says whether the program goes on running, not whether the command succeeded: printing
// returns false even when it worked, and reports its outcome through m_nExitCode.
bool CVornApp::ProcessShellCommand(const CCommandLineInfo &info)
{
    switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        OnFileNew();
        return true;
    case CCommandLineInfo::FileOpen:
        if (OpenDocumentFile(info.m_strFileName))
            return true;
        m_nExitCode = 1;
        return false;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
        m_nExitCode = printFromCommandLine(info) ? 0 : 1;
        return false;
    case CCommandLineInfo::FileDDE:
        // The desktop's open request arrives as the file named with the switch.
        if (!info.m_strFileName.isEmpty())
            OpenDocumentFile(info.m_strFileName);
        // Unlike FileOpen, a failed open here does not end the program; the main window comes up
        // without that document.
        return true;
    }
    return true;
}

bool CVornApp::printFromCommandLine(const CCommandLineInfo &info)
{
    if (info.m_strFileName.isEmpty()) {
        AfxMessageBox(PageDriver::printJobFailed());
        return false;
    }
    // A relative name is reported with its full path, as Open reports it.
    const QString path = QDir::cleanPath(QFileInfo(info.m_strFileName).absoluteFilePath());
    const bool road = isRoadFileName(path);
    Expected<std::unique_ptr<CDocument>> opened = (road ? m_pRoadTemplate : m_pDocTemplate)->OpenDocumentFile(path);
    if (!opened.result.ok) {
        AfxMessageBox(opened.result.about(path).message);
        return false;
    }
    const std::unique_ptr<CDocument> doc = std::move(opened.value);
    // A road prints its cross-section sheets at its own scale, as its window's 横断面图 prints them.
    std::optional<RoadDrawingPages> sheets;
    if (road) {
        const Road &drawn = static_cast<CRoadDoc *>(doc.get())->road();
        sheets.emplace(drawn, RoadDrawing::Sheets, drawn.settings.sheetScale);
        if (!sheets->ok()) {
            AfxMessageBox(sheets->refusal());
            return false;
        }
    }
    const PrintSupport *support = printSupportFor(nullptr);
    if (!support)
        return false;
    const bool named = info.m_nShellCommand == CCommandLineInfo::FilePrintTo;
    const PrintSupport::Printer printer = named ? support->namedPrinter(info.m_strPrinterName) : support->defaultPrinter();
    if (!printer) {
        if (support->printerNames().isEmpty())
            AfxMessageBox(noPrinter());
        else if (named)
            AfxMessageBox(noSuchPrinter().arg(info.m_strPrinterName));
        else
            AfxMessageBox(PageDriver::printJobFailed());
        return false;
    }
    if (sheets) {
        const RoadPages &pages = sheets->pages();
        setUpRoadPrinter(*printer, pages);
        if (const Result printed = printRoadPages(printer.get(), pages, 0, pages.count - 1); !printed.ok) {
            AfxMessageBox(printed.message);
            return false;
        }
        return true;
    }
    support->setDocName(*printer, sectionDocName(doc->GetTitle()));
    CDrawView view(static_cast<CVornDoc *>(doc.get()));
    view.OnInitialUpdate();
    if (const Result printed = view.printDocument(printer.get()); !printed.ok) {
        AfxMessageBox(printed.message);
        return false;
    }
    return true;
}

CVornDoc *CVornApp::adopt(std::unique_ptr<CDocument> doc)
{
    // The cast holds because the factory given to the template in InitInstance makes CVornDoc
    // objects. Ownership passes from the unique_ptr to this object as QObject parent. The caller
    // should then create a window, since a document leaves m_documents when its last window is
    // destroyed.
    auto *section = static_cast<CVornDoc *>(doc.release());
    section->setParent(this);
    m_documents.append(section);
    return section;
}

CRoadDoc *CVornApp::adoptRoad(std::unique_ptr<CDocument> doc)
{
    auto *road = static_cast<CRoadDoc *>(doc.release());
    road->setParent(this);
    m_roads.append(road);
    return road;
}

CMultiDocTemplate &CVornApp::templateOf(const CDocument *doc) const
{
    return qobject_cast<const CRoadDoc *>(doc) ? *m_pRoadTemplate : *m_pDocTemplate;
}

CRoadFrame *CVornApp::roadFrameOf(const CDocument *doc) const
{
    for (CRoadFrame *frame : m_roadFrames) {
        if (frame->GetDocument() == doc)
            return frame;
    }
    return nullptr;
}

// A road has one window; closing it closes the road.
CRoadFrame *CVornApp::CreateRoadFrame(CRoadDoc *doc)
{
    auto *frame = new CRoadFrame(doc, m_pMainWnd->mdiArea()->viewport());
    frame->setCloseGuard([this](CRoadFrame *f) { return CanCloseRoadFrame(f); });
    m_roadFrames.append(frame);
    connect(frame, &QObject::destroyed, this, [this, frame, doc] {
        m_roadFrames.removeOne(frame);
        m_roads.removeOne(doc);
        doc->deleteLater();
        if (m_pMainWnd)
            m_pMainWnd->UpdateCommandUI();
    });
    m_pMainWnd->mdiArea()->addSubWindow(frame);
    frame->InitialUpdateFrame();
    m_pMainWnd->UpdateCommandUI();
    return frame;
}

bool CVornApp::CanCloseRoadFrame(CRoadFrame *frame)
{
    return m_bClosingAll || SaveModified(frame->GetDocument());
}

// The frames come in order of creation, which also fixes their window numbers. The returned list
// is a copy, so it stays valid while windows close and m_frames shrinks.
QList<CChildFrame *> CVornApp::framesOf(const CDocument *doc) const
{
    QList<CChildFrame *> frames;
    for (CChildFrame *frame : m_frames) {
        if (frame->GetDocument() == doc)
            frames.append(frame);
    }
    return frames;
}

CChildFrame *CVornApp::CreateNewFrame(CVornDoc *doc)
{
    // Made inside the area it will live in, so its views are not moved between parents.
    auto *frame = new CChildFrame(doc, m_pMainWnd->mdiArea()->viewport());
    frame->setCloseGuard([this](CChildFrame *f) { return CanCloseFrame(f); });
    m_frames.append(frame);
    // By the time destroyed is emitted the CChildFrame part is gone, so the lambda carries the
    // typed pointer and the document along; the frame pointer may then be compared but not
    // dereferenced.
    connect(frame, &QObject::destroyed, this, [this, frame, doc] { onFrameDestroyed(frame, doc); });
    m_pMainWnd->mdiArea()->addSubWindow(frame);
    renumberWindows(doc);
    frame->InitialUpdateFrame();
    m_pMainWnd->UpdateCommandUI();
    return frame;
}

void CVornApp::renumberWindows(CVornDoc *doc)
{
    const QList<CChildFrame *> frames = framesOf(doc);
    // A lone window gets 0, two windows get 1 and 2. When one of the two goes, the other returns
    // to 0.
    for (int i = 0; i < frames.size(); ++i)
        frames[i]->setWindowNumber(frames.size() > 1 ? i + 1 : 0);
}

void CVornApp::onFrameDestroyed(CChildFrame *frame, CVornDoc *doc)
{
    // The dead frame must leave the list first, because framesOf calls GetDocument on every frame
    // still in it.
    m_frames.removeOne(frame);
    if (framesOf(doc).isEmpty()) {
        m_documents.removeOne(doc);
        // Deletion waits for the event loop, so code further up the stack that still holds the
        // document is not left with a dangling pointer.
        doc->deleteLater();
    } else if (m_pMainWnd) {
        renumberWindows(doc);
    }
    if (m_pMainWnd)
        m_pMainWnd->UpdateCommandUI();
}

// Each window's own form counts for its own close; the document's changes only for its last window.
bool CVornApp::CanCloseFrame(CChildFrame *frame)
{
    if (m_bClosingAll)
        return true;
    CVornDoc *doc = frame->GetDocument();
    const bool undrawn = hasUndrawnEdits(frame);
    // Another window keeps the document open, so its changes are not lost yet. With two windows on
    // a changed document and nothing undrawn, the first closes silently and the second asks.
    if (framesOf(doc).size() > 1 && !undrawn)
        return true;
    if (!undrawn && !doc->IsModified())
        return true;
    return askToSave(doc, undrawn ? frame : nullptr);
}

void CVornApp::OnFileNew()
{
    CreateNewFrame(adopt(m_pDocTemplate->OpenNewDocument()));
}

void CVornApp::OnFileNewRoad()
{
    CreateRoadFrame(adoptRoad(m_pRoadTemplate->OpenNewDocument()));
}

void CVornApp::OnFileOpen()
{
    QFileDialog dialog(m_pMainWnd.get(), tr("打开"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Either kind of document; the window for the file's kind opens.
    dialog.setNameFilters({tr("Vorn 文件 (*.vrn *.vrd)"),
                           m_pDocTemplate->GetDocString(CMultiDocTemplate::filterName),
                           m_pRoadTemplate->GetDocString(CMultiDocTemplate::filterName),
                           tr("所有文件 (*.*)")});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    OpenDocumentFile(dialog.selectedFiles().constFirst());
}

CDocument *CVornApp::OpenDocumentFile(const QString &path)
{
    const QString full = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (isPointsFileName(full))
        return importPointsFile(full);
    if (isRoadFileName(full))
        return openRoadFile(full);
    for (CVornDoc *doc : std::as_const(m_documents)) {
        if (doc->GetPathName() == full) {
            const QList<CChildFrame *> frames = framesOf(doc);
            if (!frames.isEmpty())
                m_pMainWnd->mdiArea()->setActiveSubWindow(frames.constFirst());
            return doc;
        }
    }
    std::unique_ptr<CDocument> read = readDocumentFile(*m_pDocTemplate, full);
    if (!read)
        return nullptr;
    CVornDoc *doc = adopt(std::move(read));
    CreateNewFrame(doc);
    addToRecentFileList(full);
    return doc;
}

// The document of a file of the type, or none after the message naming the file.
std::unique_ptr<CDocument> CVornApp::readDocumentFile(CMultiDocTemplate &docTemplate, const QString &full)
{
    Expected<std::unique_ptr<CDocument>> opened = [&] {
        WaitCursor wait;
        return docTemplate.OpenDocumentFile(full);
    }();
    if (!opened.result.ok) {
        AfxMessageBox(opened.result.about(full).message, m_pMainWnd.get());
        return nullptr;
    }
    return std::move(opened.value);
}

CRoadDoc *CVornApp::openRoadFile(const QString &full)
{
    for (CRoadDoc *doc : std::as_const(m_roads)) {
        if (doc->GetPathName() == full) {
            if (CRoadFrame *frame = roadFrameOf(doc))
                m_pMainWnd->mdiArea()->setActiveSubWindow(frame);
            return doc;
        }
    }
    std::unique_ptr<CDocument> read = readDocumentFile(*m_pRoadTemplate, full);
    if (!read)
        return nullptr;
    CRoadDoc *doc = adoptRoad(std::move(read));
    CreateRoadFrame(doc);
    addToRecentFileList(full);
    return doc;
}

CVornDoc *CVornApp::importPointsFile(const QString &path)
{
    CChildFrame *frame = m_pMainWnd->activeChildFrame();
    // Remembers whether the window was created here, since on failure a window the user already
    // had must stay open.
    const bool made = !frame;
    if (made)
        frame = CreateNewFrame(adopt(m_pDocTemplate->OpenNewDocument()));
    CVornView *form = frame->formView();
    if (const Result imported = form->importPointsFile(FileName(path)); !imported.ok) {
        ShowMessage(imported.about(path).message, strings::promptCaption(), MsgIcon::Information, MsgButtons::Ok,
                    m_pMainWnd.get());
        // A window made only to take the points goes again when they were refused.
        if (made)
            frame->close();
        return nullptr;
    }
    return frame->GetDocument();
}

void CVornApp::OnOpenRecentFile(int index)
{
    const QString path = m_recentFiles.at(index);
    if (path.isEmpty())
        return;
    // A file that is there but refused stays in the list; only one that is gone leaves it.
    if (!OpenDocumentFile(path) && !fileExists(path)) {
        // OpenDocumentFile records a path only when it succeeds, so after a failure the index
        // still points at this entry.
        m_recentFiles.Remove(index);
        QSettings s = settings();
        m_recentFiles.WriteList(s);
        emit recentFilesChanged();
    }
}

void CVornApp::addToRecentFileList(const QString &path)
{
    m_recentFiles.Add(path);
    // Written at once, so the list does not depend on ExitInstance being reached.
    QSettings s = settings();
    m_recentFiles.WriteList(s);
    emit recentFilesChanged();
}

// The printers are looked up only here and when printing, never at start-up. Without a printer
// the paper and orientation are chosen for the PDF file that Print offers.
void CVornApp::OnFilePrintSetup()
{
    const PrintSupport *support = printSupportFor(m_pMainWnd.get());
    if (!support)
        return;
    const PrintSupport::Printer printer = support->printer();
    if (support->printerNames().isEmpty())
        support->setPdfOutput(*printer);
    support->applyPrintSetup(*printer);
    if (support->runPageSetupDialog(*printer, m_pMainWnd.get()))
        support->storePrintSetup(*printer);
}

void CVornApp::OnAppExit()
{
    m_pMainWnd->close();
}

void CVornApp::OnFileClose(CDocument *doc)
{
    if (!doc || !SaveModified(doc))
        return;
    const QList<CChildFrame *> frames = framesOf(doc);
    const bool wasClosingAll = m_bClosingAll;
    m_bClosingAll = true;
    for (CChildFrame *frame : frames)
        frame->close();
    if (CRoadFrame *road = roadFrameOf(doc))
        road->close();
    m_bClosingAll = wasClosingAll;
}

bool CVornApp::OnFileSave(CDocument *doc)
{
    return doc && saveFromWindow(doc, doc->GetPathName());
}

bool CVornApp::OnFileSaveAs(CDocument *doc)
{
    return doc && saveFromWindow(doc, QString());
}

// Save from the active window asks first whether its form's undrawn points are to be drawn:
// Yes draws, then saves; No saves what was last drawn; Cancel, or a Draw that refused, saves nothing.
bool CVornApp::saveFromWindow(CDocument *doc, const QString &path)
{
    // A design value still being typed is part of what is saved.
    if (CRoadFrame *road = roadFrameOf(doc); road && !road->roadView()->commitFields())
        return false;
    CChildFrame *active = m_pMainWnd->activeChildFrame();
    if (active && active->GetDocument() == doc && hasUndrawnEdits(active)) {
        switch (ShowMessage(drawBeforeSaving(), kAppName, MsgIcon::Question, MsgButtons::YesNoCancel, m_pMainWnd.get())) {
        case MsgAnswer::Cancel:
            return false;
        case MsgAnswer::No:
            break;
        case MsgAnswer::Yes:
        case MsgAnswer::Ok:
            if (!active->formView()->drawUndrawnEdits())
                return false;
            break;
        }
    }
    return DoSave(doc, path);
}

bool CVornApp::DoSave(CDocument *doc, QString path)
{
    const CMultiDocTemplate &docTemplate = templateOf(doc);
    if (path.isEmpty()) {
        QFileDialog dialog(m_pMainWnd.get(), tr("另存为"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilters(docTemplate.nameFilters());
        dialog.setDefaultSuffix(docTemplate.GetDocString(CMultiDocTemplate::filterExt).mid(1));
        const QString current = doc->GetPathName();
        if (current.isEmpty())
            dialog.selectFile(doc->GetTitle() + docTemplate.GetDocString(CMultiDocTemplate::filterExt));
        else
            dialog.selectFile(current);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        path = dialog.selectedFiles().constFirst();
    }
    const Result result = [&] {
        WaitCursor wait;
        return doc->OnSaveDocument(path);
    }();
    if (!result.ok) {
        AfxMessageBox(result.message, m_pMainWnd.get());
        return false;
    }
    doc->SetPathName(path);
    addToRecentFileList(doc->GetPathName());
    return true;
}

bool CVornApp::SaveModified(CDocument *doc)
{
    if (CRoadFrame *road = roadFrameOf(doc); road && !road->roadView()->commitFields())
        return false;
    CChildFrame *undrawn = undrawnFrameOf(doc);
    if (!undrawn && !doc->IsModified())
        return true;
    return askToSave(doc, undrawn);
}

// The active window's form first, so that Yes draws what the user last typed into.
CChildFrame *CVornApp::undrawnFrameOf(const CDocument *doc) const
{
    if (CChildFrame *active = m_pMainWnd->activeChildFrame(); active && active->GetDocument() == doc
                                                              && hasUndrawnEdits(active))
        return active;
    for (CChildFrame *frame : framesOf(doc)) {
        if (hasUndrawnEdits(frame))
            return frame;
    }
    return nullptr;
}

// Yes draws the undrawn points of that window's form first; a Draw that refuses saves nothing.
bool CVornApp::askToSave(CDocument *doc, CChildFrame *undrawn)
{
    const MsgAnswer answer = ShowMessage(tr("是否保存对 %1 的更改？").arg(doc->GetTitle()), kAppName,
                                         MsgIcon::Question, MsgButtons::YesNoCancel, m_pMainWnd.get());
    switch (answer) {
    case MsgAnswer::Cancel:
        return false;
    case MsgAnswer::No:
        return true;
    case MsgAnswer::Yes:
    case MsgAnswer::Ok:
        break;
    }
    if (undrawn && !undrawn->formView()->drawUndrawnEdits())
        return false;
    return DoSave(doc, doc->GetPathName());
}

bool CVornApp::SaveAllModified()
{
    for (CVornDoc *doc : std::as_const(m_documents)) {
        if (!SaveModified(doc))
            return false;
    }
    for (CRoadDoc *doc : std::as_const(m_roads)) {
        if (!SaveModified(doc))
            return false;
    }
    return true;
}

void CVornApp::CloseAllDocuments()
{
    m_bClosingAll = true;
    m_pMainWnd->mdiArea()->closeAllSubWindows();
    // The flag must come down again, or later closes would discard changes without asking.
    m_bClosingAll = false;
}
