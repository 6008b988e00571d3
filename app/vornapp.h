#pragma once

#include "app/commandlineinfo.h"
#include "app/recentfilelist.h"

#include <QObject>
#include <QStringList>

#include <memory>

class CChildFrame;
class CDocument;
class CMainFrame;
class CMultiDocTemplate;
class CRoadDoc;
class CRoadFrame;
class CVornDoc;
class QSettings;
class QTranslator;

// The application: its settings, the recent-file list, the two document types (the section and
// the road), the main window, every open document with its windows, and the command line at
// start-up.
class CVornApp : public QObject
{
    Q_OBJECT
public:
    static constexpr int RecentFileCount = 4;
    static constexpr int RecentFileDisplayLength = 30;

    CVornApp();
    ~CVornApp() override;

    // Carries out start-up; false means the program ends now with exitCode().
    bool InitInstance(const QStringList &arguments);
    int exitCode() const { return m_nExitCode; }
    void ExitInstance();

    CMainFrame *mainFrame() const { return m_pMainWnd.get(); }
    CMultiDocTemplate &docTemplate() const { return *m_pDocTemplate; }
    CMultiDocTemplate &roadTemplate() const { return *m_pRoadTemplate; }
    const CRecentFileList &recentFiles() const { return m_recentFiles; }
    QList<CVornDoc *> documents() const { return m_documents; }
    QList<CRoadDoc *> roads() const { return m_roads; }
    QList<CChildFrame *> framesOf(const CDocument *doc) const;
    CRoadFrame *roadFrameOf(const CDocument *doc) const;

    // The open document window for the file, or a new one; null (after its message naming the
    // file) when the file cannot be read. A road file (.vrd) opens in a road window. A points
    // file (.csv, .txt) is imported into the active form, or into a new window's when there is
    // none, as the import command does.
    CDocument *OpenDocumentFile(const QString &path);
    CChildFrame *CreateNewFrame(CVornDoc *doc);
    CRoadFrame *CreateRoadFrame(CRoadDoc *doc);

    void OnFileNew();
    void OnFileNewRoad();
    void OnFileOpen();
    void OnFilePrintSetup();
    void OnAppExit();
    void OnOpenRecentFile(int index);
    void OnFileClose(CDocument *doc);
    bool OnFileSave(CDocument *doc);
    bool OnFileSaveAs(CDocument *doc);

    // The three-way question for a changed document, or one whose windows hold points not yet
    // drawn; Yes draws them, then saves. False when the user cancels or the save does not happen.
    bool SaveModified(CDocument *doc);
    bool SaveAllModified();
    // Closes every window without asking again, after SaveAllModified said yes.
    void CloseAllDocuments();

signals:
    void recentFilesChanged();

private:
    CVornDoc *importPointsFile(const QString &path);
    CRoadDoc *openRoadFile(const QString &path);
    std::unique_ptr<CDocument> readDocumentFile(CMultiDocTemplate &docTemplate, const QString &full);
    CMultiDocTemplate &templateOf(const CDocument *doc) const;
    QSettings settings() const;
    void loadQtTranslation();
    void LoadStdProfileSettings();
    void SaveStdProfileSettings() const;
    bool ProcessShellCommand(const CCommandLineInfo &info);
    bool printFromCommandLine(const CCommandLineInfo &info);
    bool DoSave(CDocument *doc, QString path);
    bool saveFromWindow(CDocument *doc, const QString &path);
    bool askToSave(CDocument *doc, CChildFrame *undrawn);
    CChildFrame *undrawnFrameOf(const CDocument *doc) const;
    CVornDoc *adopt(std::unique_ptr<CDocument> doc);
    CRoadDoc *adoptRoad(std::unique_ptr<CDocument> doc);
    bool CanCloseFrame(CChildFrame *frame);
    bool CanCloseRoadFrame(CRoadFrame *frame);
    void onFrameDestroyed(CChildFrame *frame, CVornDoc *doc);
    void renumberWindows(CVornDoc *doc);
    void addToRecentFileList(const QString &path);

    std::unique_ptr<CMultiDocTemplate> m_pDocTemplate;
    std::unique_ptr<CMultiDocTemplate> m_pRoadTemplate;
    std::unique_ptr<CMainFrame> m_pMainWnd;
    std::unique_ptr<QTranslator> m_pQtTranslator;
    CRecentFileList m_recentFiles;
    QList<CVornDoc *> m_documents;
    QList<CChildFrame *> m_frames;
    QList<CRoadDoc *> m_roads;
    QList<CRoadFrame *> m_roadFrames;
    int m_nNumPreviewPages = 0;
    int m_nExitCode = 0;
    bool m_bClosingAll = false;
};
