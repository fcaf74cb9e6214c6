// The window's life cycle and its file and help commands.
#include "app/Main.h"
#include "app/actions/ActionRegistry.h"
#include "app/config/GlobalConfig.h"
#include "app/dialogs/AboutDialog.h"
#include "app/grid/SubTitleGrid.h"
#include "app/grid/SubTitleTableModel.h"
#include "app/player/VideoSynchronizer.h"
#include "app/ribbon/ApplicationMenu.h"
#include "app/ribbon/Ribbon.h"
#include "commands/SrtActionCommander.h"
#include "core/Errors.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

namespace {

QString FileNamePart(const QString &path)
{
    return path.isEmpty() ? QString() : QFileInfo(path).fileName();
}

} // namespace

void TfrmMain::FormCreate(const QStringList &arguments)
{
    Execute(TActionId::actNewFile);
    if (arguments.size() > 1 && QFileInfo(arguments[1]).isFile())
        Guarded([&] { OpenSubtitleFile(arguments[1]); });
    connect(dxRibbon->ApplicationMenu(), &TApplicationMenu::RecentFileClicked, this,
            [this](int index, const QString &) { Guarded([=, this] { appMenuExtraPaneItemClick(index); }); });
}

void TfrmMain::FormShow()
{
    globalConfig->LoadConfig();
    UpdateRecentFileList();
    globalConfig->MainWindowStateManager().UpdatePropertyToWindow(this);
}

bool TfrmMain::FormCloseQuery()
{
    CommitEditing();
    return !srtCommander->IsModified() || ConfirmSaveChanges();
}

void TfrmMain::FormClose()
{
    hide();
    FSynchronizer->StopTimers();
    actCloseVideoFileExecute();
    QCoreApplication::processEvents();
    globalConfig->MainWindowStateManager().UpdateWindowToProperty(this);
    try {
        globalConfig->SaveConfig();
    } catch (const EFileError &error) {
        ShowError(error);
    }
}

bool TfrmMain::ConfirmSaveChanges()
{
    const auto answer = Dialogs().MessageBox(QMessageBox::Question, QStringLiteral("保存"),
                                             QStringLiteral("当前字幕已更改，是否保存？"),
                                             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    switch (answer) {
    case QMessageBox::Yes:
        Execute(TActionId::actSaveFile);
        return !srtCommander->IsModified();
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

// A file with a name also gives the file dialogs their folder (a script opened as a new file
// keeps its name); without one they stay where the last dialog was.
void TfrmMain::ShowFileName()
{
    const QString fileName = srtCommander->FileName();
    SetStatusText(FileNamePart(fileName));
    if (!fileName.isEmpty())
        Dialogs().SetStartFolder(QFileInfo(fileName).absolutePath());
}

void TfrmMain::OpenSubtitleFile(const QString &fileName)
{
    srtCommander->ExecuteOpenFile(fileName);
    gridSub->clearSelection();
    if (FSubTitleModel->rowCount() > 0)
        SelectFocusedRowOnly();
    ShowFileName();
    globalConfig->FileSessionManager().Reset();
    globalConfig->RecentFilesManager().AddFileName(srtCommander->FileName());
    UpdateRecentFileList();
}

void TfrmMain::UpdateRecentFileList()
{
    dxRibbon->ApplicationMenu()->SetRecentFiles(globalConfig->RecentFilesManager().Files());
}

void TfrmMain::actNewFileExecute()
{
    CommitEditing();
    if (srtCommander->IsModified() && !ConfirmSaveChanges())
        return;
    srtCommander->ExecuteNewFile();
    ShowFileName();
    Execute(TActionId::actClearFilter);
    globalConfig->FileSessionManager().Reset();
}

void TfrmMain::actOpenFileExecute()
{
    CommitEditing();
    Execute(TActionId::actClearFilter);
    if (srtCommander->IsModified() && !ConfirmSaveChanges())
        return;
    const QString fileName = Dialogs().RunFileDialog(MainDialogs::Open, QString());
    if (!fileName.isEmpty())
        OpenSubtitleFile(fileName);
}

void TfrmMain::appMenuExtraPaneItemClick(int index)
{
    CommitEditing();
    const QString fileName = dxRibbon->ApplicationMenu()->RecentFiles().value(index);
    if (fileName.isEmpty())
        return;
    if (srtCommander->IsModified() && !ConfirmSaveChanges())
        return;
    if (QFileInfo(fileName).isFile()) {
        OpenSubtitleFile(fileName);
        return;
    }
    Dialogs().MessageBox(QMessageBox::Critical, QStringLiteral("打开最近项目"),
                         QStringLiteral("找不到文件，可能已被删除或移动。") + u'\n' + QDir::toNativeSeparators(fileName),
                         QMessageBox::Ok);
    globalConfig->RecentFilesManager().RemoveFileName(fileName);
    UpdateRecentFileList();
}

void TfrmMain::actSaveFileExecute()
{
    if (srtCommander->IsNew()) {
        Execute(TActionId::actSaveFileAs);
        return;
    }
    CommitEditing();
    srtCommander->ExecuteSaveFile();
}

void TfrmMain::actSaveFileAsExecute()
{
    const QString shown = StatusText();
    const QString proposal = shown.isEmpty() ? QString() : QFileInfo(shown).completeBaseName() + QStringLiteral("-副本");
    const QString fileName = Dialogs().RunFileDialog(MainDialogs::Save, proposal);
    if (fileName.isEmpty())
        return;
    CommitEditing();
    srtCommander->ExecuteSaveFileAs(fileName);
    globalConfig->RecentFilesManager().AddFileName(fileName);
    UpdateRecentFileList();
    ShowFileName();
}

void TfrmMain::actExitExecute()
{
    close();
}

void TfrmMain::actAboutExecute()
{
    TfrmAbout about(FHomePages.Maker, this);
    connect(&about, &TfrmAbout::HomePageClicked, &about, [this](const QUrl &url) { Dialogs().OpenUrl(url); });
    Dialogs().Exec(about);
}

void TfrmMain::actSubHomeExecute()
{
    Dialogs().OpenUrl(FHomePages.Product);
}

void TfrmMain::actTarnwickHomeExecute()
{
    Dialogs().OpenUrl(FHomePages.Maker);
}
