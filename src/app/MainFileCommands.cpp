// The window's life cycle and its file and help commands.
#include "app/Main.h"
#include "app/waveform/WaveformWing.h"
#include "app/actions/ActionRegistry.h"
#include "app/config/GlobalConfig.h"
#include "app/dialogs/AboutDialog.h"
#include "app/dialogs/EncodingDialog.h"
#include "app/dialogs/LanguageDialog.h"
#include "app/config/LanguageSetting.h"
#include "app/dialogs/ShortcutListDialog.h"
#include "app/recovery/RecoveryKeeper.h"
#include "app/grid/SubTitleGrid.h"
#include "app/grid/SubTitleTableModel.h"
#include "app/player/VideoSynchronizer.h"
#include "app/ribbon/ApplicationMenu.h"
#include "app/ribbon/Ribbon.h"
#include "commands/SrtActionCommander.h"
#include "core/Errors.h"
#include "formats/FileAccess.h"
#include "formats/MicroDvdSubTitleData.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QTimer>

namespace {

QString FileNamePart(const QString &path)
{
    return path.isEmpty() ? QString() : QFileInfo(path).fileName();
}

// Saving in another format than the file's tells what that format will not keep, before
// anything is written.
bool ConfirmDrops(TMainDialogs &dialogs, const TSrtActionCommander &commander, const QString &fileName)
{
    const QStringList drops = commander.ExecuteDropsFor(fileName);
    if (drops.isEmpty())
        return true;
    const QString text = QCoreApplication::translate("MainFileCommands", "保存为“%1”时，以下内容将会丢失：\n\n%2\n\n仍然保存吗？")
                             .arg(FileNamePart(fileName), QStringLiteral("· ") + drops.join(QStringLiteral("\n· ")));
    return dialogs.MessageBox(QMessageBox::Warning, QCoreApplication::translate("MainFileCommands", "保存"), text, QMessageBox::Yes | QMessageBox::No)
           == QMessageBox::Yes;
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
    KeepFramePosition(pos(), FramePlacementTries);
    FWaveform->ApplySettings();
    ApplyTimingSettings();
    OfferRecovery();
}

// The stored position is the frame's, and so is a window's position once the window manager
// has framed it; before that, some place the inner area there instead, and the window would
// creep up by its title bar at every start. Once framed, it is put where it belongs.
void TfrmMain::KeepFramePosition(QPoint framePosition, int tries)
{
    QTimer::singleShot(FramePlacementDelayMs, this, [this, framePosition, tries] {
        if (!isVisible() || isMaximized() || isMinimized() || isFullScreen())
            return;
        const bool framed = frameGeometry().topLeft() != geometry().topLeft();
        if (!framed) {
            if (tries > 1)
                KeepFramePosition(framePosition, tries - 1);
            return;
        }
        if (frameGeometry().topLeft() != framePosition)
            move(framePosition);
    });
}

bool TfrmMain::FormCloseQuery()
{
    CommitEditing();
    return !srtCommander->IsModified() || ConfirmSaveChanges();
}

void TfrmMain::FormClose()
{
    hide();
    // A clean close: whatever was unsaved, the user chose to drop it.
    FRecovery->Discard();
    FSynchronizer->StopTimers();
    FWaveform->StoreSettings();
    actCloseVideoFileExecute();
    QCoreApplication::processEvents();
    globalConfig->MainWindowStateManager().UpdateWindowToProperty(this);
    StoreTimingSettings();
    try {
        globalConfig->SaveConfig();
    } catch (const EFileError &error) {
        ShowError(error);
    }
}

bool TfrmMain::ConfirmSaveChanges()
{
    const auto answer = Dialogs().MessageBox(QMessageBox::Question, tr("保存"),
                                             tr("当前字幕已更改，是否保存？"),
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
void TfrmMain::ShowFileState()
{
    const QString fileName = srtCommander->FileName();
    SetStatusText(FileNamePart(fileName));
    if (!fileName.isEmpty())
        Dialogs().SetStartFolder(QFileInfo(fileName).absolutePath());
    const TFileReading &reading = srtCommander->Reading();
    SetFileState(srtCommander->FileEncoding().DisplayName(),
                 reading.IsComplete() ? QString() : tr("未完整读出"), reading.Description());
}

void TfrmMain::ReportReading()
{
    const TFileReading &reading = srtCommander->Reading();
    if (reading.IsComplete())
        return;
    QString text = tr("“%1”没有被完整读出。\n\n%2\n\n如果文字显示为乱码，可以用“按编码重新打开”换一种编码。")
                       .arg(FileNamePart(srtCommander->FileName()), reading.Description());
    if (srtCommander->IsOverwriteGuarded())
        text += tr("为保护原文件，覆盖保存前会先询问；也可以用“另存为”保存到新文件。");
    Dialogs().MessageBox(QMessageBox::Warning, tr("打开文件"), text, QMessageBox::Ok);
}

bool TfrmMain::ConfirmOverwrite()
{
    const QString text =
        tr("“%1”打开时没有被完整读出：\n%2\n\n覆盖保存后，原文件中没有读出的内容将会丢失。\n\n"
                       "是：仍然覆盖原文件\n否：另存为新文件\n取消：不保存")
            .arg(FileNamePart(srtCommander->FileName()), srtCommander->Reading().Description());
    switch (Dialogs().MessageBox(QMessageBox::Warning, tr("保存"), text,
                                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        srtCommander->AcceptOverwrite();
        return true;
    case QMessageBox::No:
        Execute(TActionId::actSaveFileAs);
        return false;
    default:
        return false;
    }
}

// What every way of reading a file into the window does after the command layer has read it.
void TfrmMain::AfterOpening()
{
    gridSub->clearSelection();
    if (FSubTitleModel->rowCount() > 0)
        SelectFocusedRowOnly();
    ShowFileState();
    globalConfig->FileSessionManager().Reset();
    FSynchronizer->ContentLoaded();
    SyncRecovery();
}

void TfrmMain::SyncRecovery()
{
    const bool unsaved = srtCommander->IsModified() || srtCommander->SrtSubTitle()->Modified();
    if (unsaved)
        FRecovery->ContentChanged();
    else
        FRecovery->Discard();
    ShowTitle(unsaved);
}

// "film.srt* — Cuemill": the file's name, a mark while anything is unsaved, the program.
void TfrmMain::ShowTitle(bool unsaved)
{
    const QString name = srtCommander->IsNew() || srtCommander->FileName().isEmpty()
                             ? tr("未命名")
                             : QFileInfo(srtCommander->FileName()).fileName();
    setWindowTitle(name + (unsaved ? QStringLiteral("*") : QString()) + QStringLiteral(" — Cuemill"));
}

TRecoveryCopy TfrmMain::TakeRecoveryCopy() const
{
    TRecoveryCopy copy;
    copy.FileName = srtCommander->FileName();
    // Work on a file that was not read completely is restored as a new document, so that no
    // save writes over that file unasked.
    copy.IsNew = srtCommander->IsNew() || srtCommander->IsOverwriteGuarded();
    copy.Encoding = srtCommander->FileEncoding();
    copy.Records = TRecoveryCopy::TakeRecords(*srtCommander->SrtSubTitle());
    return copy;
}

void TfrmMain::OfferRecovery()
{
    const std::optional<TRecoveryRead> copy = TRecoveryKeeper::TakeNewestOrphan(FRecovery->Folder());
    if (!copy)
        return;
    const TRecoveryCopy &header = copy->Header;
    const QString what = header.FileName.isEmpty()
                             ? tr("新建的字幕")
                             : QStringLiteral("“%1”").arg(QDir::toNativeSeparators(header.FileName));
    const QString text = tr("上次编辑%1时程序没有正常退出，%2 自动保存了其中未保存的修改。\n\n"
                                        "要恢复这些修改吗？选“否”将丢弃这份自动保存的副本。")
                             .arg(what, header.Written.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    if (Dialogs().MessageBox(QMessageBox::Question, tr("恢复未保存的修改"), text,
                             QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    srtCommander->ExecuteRestoreFile(header.FileName, header.IsNew, header.Encoding, copy->SrtText);
    AfterOpening();
}

// A name typed on the command line is relative to where it was typed; the recent list and the
// title need the file wherever the next start is made from.
void TfrmMain::OpenSubtitleFile(const QString &fileName)
{
    // Full paths, so the recent list names the file wherever the editor starts next.
    const QString path = fileName.isEmpty() ? fileName : QFileInfo(fileName).absoluteFilePath();
    try {
        srtCommander->ExecuteOpenFile(path);
    } catch (const EFrameRateNeeded &) {
        // A MicroDVD file counts frames and gave no rate, and no video gives one: ask.
        QInputDialog dialog(this);
        dialog.setWindowTitle(tr("打开文件"));
        dialog.setLabelText(tr("“%1”按帧记录时间，但没有给出帧率。\n请输入视频的帧率：").arg(FileNamePart(fileName)));
        dialog.setInputMode(QInputDialog::DoubleInput);
        dialog.setDoubleDecimals(3);
        dialog.setDoubleRange(1, 300);
        dialog.setDoubleValue(23.976);
        if (Dialogs().Exec(dialog) != QDialog::Accepted)
            return;
        srtCommander->SetFrameRate(dialog.doubleValue());
        srtCommander->ExecuteOpenFile(path);
    }
    AfterOpening();
    globalConfig->RecentFilesManager().AddFileName(srtCommander->FileName());
    UpdateRecentFileList();
    ReportReading();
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
    ShowFileState();
    SyncRecovery();
    Execute(TActionId::actClearFilter);
    globalConfig->FileSessionManager().Reset();
    FSynchronizer->ContentLoaded();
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
    Dialogs().MessageBox(QMessageBox::Critical, tr("打开最近项目"),
                         tr("找不到文件，可能已被删除或移动。") + u'\n' + QDir::toNativeSeparators(fileName),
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
    if (srtCommander->IsOverwriteGuarded() && !ConfirmOverwrite())
        return;
    srtCommander->ExecuteSaveFile();
    ShowFileState();
    SyncRecovery();
}

QString TfrmMain::SaveAsProposal() const
{
    const QString shown = StatusText();
    return shown.isEmpty() ? QString() : QFileInfo(shown).completeBaseName() + tr("-副本");
}

void TfrmMain::actSaveFileAsExecute()
{
    const QString fileName = Dialogs().RunFileDialog(MainDialogs::Save, SaveAsProposal());
    if (fileName.isEmpty())
        return;
    CommitEditing();
    if (!ConfirmDrops(Dialogs(), *srtCommander, fileName))
        return;
    srtCommander->ExecuteSaveFileAs(fileName);
    globalConfig->RecentFilesManager().AddFileName(fileName);
    UpdateRecentFileList();
    ShowFileState();
    SyncRecovery();
}

void TfrmMain::actSaveFileAsEncodingExecute()
{
    TEncodingDialog dialog(tr("按编码另存为"), srtCommander->FileEncoding(), this);
    if (Dialogs().Exec(dialog) != QDialog::Accepted)
        return;
    const QString fileName = Dialogs().RunFileDialog(MainDialogs::Save, SaveAsProposal());
    if (fileName.isEmpty())
        return;
    CommitEditing();
    if (!ConfirmDrops(Dialogs(), *srtCommander, fileName))
        return;
    srtCommander->ExecuteSaveFileAsEncoding(fileName, dialog.Encoding());
    globalConfig->RecentFilesManager().AddFileName(fileName);
    UpdateRecentFileList();
    ShowFileState();
    SyncRecovery();
}

// The preview reads the file as it is on disk; the document is replaced only once the user
// has picked an encoding and agreed to drop unsaved changes.
void TfrmMain::actReopenWithEncodingExecute()
{
    CommitEditing();
    const QString fileName = srtCommander->FileName();
    if (fileName.isEmpty()) {
        Dialogs().MessageBox(QMessageBox::Information, tr("按编码重新打开"),
                             tr("新建的字幕还没有对应的文件，无法重新打开。"), QMessageBox::Ok);
        return;
    }
    const TFileReading &reading = srtCommander->Reading();
    TEncodingDialog dialog(tr("按编码重新打开"),
                           reading.Encoding.Form() == TTextEncoding::None ? srtCommander->FileEncoding() : reading.Encoding,
                           this);
    dialog.SetPreviewBytes(FileAccess::ReadRegularFile(fileName));
    if (Dialogs().Exec(dialog) != QDialog::Accepted)
        return;
    if (srtCommander->IsModified() && !ConfirmSaveChanges())
        return;
    srtCommander->ExecuteReopenFile(dialog.Encoding());
    AfterOpening();
    ReportReading();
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

void TfrmMain::actShortcutListExecute()
{
    TShortcutListDialog list(*FActions, this);
    Dialogs().Exec(list);
}

// The window's texts are set once, as it is built: a new language takes a restart, which the
// command offers in the language chosen.
void TfrmMain::actLanguageExecute()
{
    const TInterfaceLanguage current = InterfaceLanguage::Current();
    TLanguageDialog dialog(current, this);
    if (Dialogs().Exec(dialog) != QDialog::Accepted || dialog.Language() == current)
        return;
    LanguageSetting::Write(globalConfig->FileName(), dialog.Language());
    InterfaceLanguage::Install(dialog.Language());
    if (Dialogs().MessageBox(QMessageBox::Question, tr("语言 / Language"),
                             tr("新的语言将在 Cuemill 重新启动后使用。现在重新启动吗？"),
                             QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
        InterfaceLanguage::Install(current);
        return;
    }
    const QString fileName = srtCommander->FileName();
    if (close())
        Dialogs().Restart(fileName.isEmpty() ? QStringList() : QStringList{fileName});
    else
        InterfaceLanguage::Install(current);
}

void TfrmMain::actSubHomeExecute()
{
    Dialogs().OpenUrl(FHomePages.Product);
}

void TfrmMain::actTarnwickHomeExecute()
{
    Dialogs().OpenUrl(FHomePages.Maker);
}
