/*
 * Keeps one film's shot cuts: detected ones from a loader that runs when a film opens or on
 * demand, plus cuts imported from a list file. Every change funnels into Publish. Publish merges
 * the two sets at the current frame length and builds the snap from the settings' distance and
 * gap. It then hands the snap to the timing checker, the waveform view and the player's seek
 * marks, and refreshes the status label and the actions' enabled state. The window must report
 * films opening and closing through MediaOpened and MediaClosed.
 */
#include "app/shots/ShotCutWing.h"

#include "app/actions/ActionRegistry.h"
#include "app/config/ShotCutSettings.h"
#include "app/dialogs/SnapToShotCutsOptions.h"
#include "app/player/MediaPlayer.h"
#include "app/waveform/WaveformPane.h"
#include "app/waveform/WaveformView.h"
#include "app/waveform/WaveformWing.h"
#include "commands/SrtActionCommander.h"
#include "core/Errors.h"
#include "media/CutListFile.h"
#include "media/ShotLoader.h"
#include "media/WaveformLoader.h"
#include "operations/TimingChecker.h"

#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>

#include <algorithm>
#include <cmath>

namespace {

using A = TActionId;

constexpr TFileDialogKind CutListDialog{"dlgImportShotCutList", QT_TRANSLATE_NOOP("FileTypes", "导入镜头切换列表"),
                                        QT_TRANSLATE_NOOP("FileTypes", "镜头切换列表") "|*.txt;*.csv;*.log;*.lst|" QT_TRANSLATE_NOOP("FileTypes", "所有文件") "|*.*", "", false};
constexpr int StatusMessageMs = 5000;

// The cut times alone, in the cuts' order, as the snap is built from them.
std::vector<qint64> TimesOf(const QVector<TShotCut> &cuts)
{
    std::vector<qint64> times;
    times.reserve(size_t(cuts.size()));
    for (const TShotCut &cut : cuts)
        times.push_back(cut.TimeMs);
    return times;
}

} // namespace

TShotCutWing::TShotCutWing(const TShotCutParts &parts, QObject *parent)
    : QObject(parent), FParts(parts), FLoader(new TShotLoader(this)), FStatus(new QLabel)
{
    FStatus->setObjectName(QStringLiteral("statusShotCuts"));
    FStatus->hide();
    parts.StatusBar.addPermanentWidget(FStatus);
    // Progress only relabels the status. Finished republishes, so newly found cuts reach all their
    // users.
    connect(FLoader, &TShotLoader::Progress, this, &TShotCutWing::ShowState);
    connect(FLoader, &TShotLoader::Finished, this, &TShotCutWing::DetectionFinished);
    // The film's frame length comes with its tracks; cuts read before then used a guess.
    connect(&parts.Waveform.Pane()->Loader(), &TWaveformLoader::TracksFound, this, &TShotCutWing::Publish);
    ConnectActions();
}

TShotCutWing::~TShotCutWing() = default;

void TShotCutWing::ConnectActions()
{
    TActionRegistry &actions = FParts.Actions;
    actions.Connect(A::actPriorShotCut, [this] { StepToCut(-1); });
    actions.Connect(A::actNextShotCut, [this] { StepToCut(1); });
    actions.Connect(A::actSnapToShotCuts, this, &TShotCutWing::SnapToCuts);
    actions.Connect(A::actImportShotCutList, this, &TShotCutWing::ImportList);
    actions.Connect(A::actDetectShotCuts, this, &TShotCutWing::DetectNow);
    TMediaPlayer &player = FParts.Player;
    // Stepping and snapping need an open film and at least one cut. The lambda reads FCuts when
    // checked, so the UpdateEnabled call at the end of Publish brings them up to date.
    const auto withCuts = [this, &player] { return player.IsMediaOpen() && !FCuts.isEmpty(); };
    for (A id : {A::actPriorShotCut, A::actNextShotCut, A::actSnapToShotCuts})
        actions.SetCondition(id, withCuts);
    actions.SetCondition(A::actImportShotCutList, [&player] { return player.IsMediaOpen(); });
    // A new detection can start only when no run is in progress.
    actions.SetCondition(A::actDetectShotCuts, [this, &player] { return player.IsMediaOpen() && !FLoader->IsRunning(); });
}

void TShotCutWing::MediaOpened(const QString &fileName)
{
    FFileName = fileName;
    // The previous film's imported cuts are dropped, and detected cuts are used again even if a
    // list had replaced them.
    FImported.clear();
    FUseDetected = true;
    // With auto-detection off the loader is closed, so no cuts of the old film remain and none are
    // found until DetectNow.
    if (FParts.Settings.AutoDetect())
        FLoader->Open(fileName);
    else
        FLoader->Close();
    Publish();
}

void TShotCutWing::MediaClosed()
{
    FLoader->Close();
    FFileName.clear();
    FImported.clear();
    Publish();
}

void TShotCutWing::DetectNow()
{
    if (FFileName.isEmpty())
        return;
    // Asking for detection brings detected cuts back into use even after a list replaced them.
    // Imported cuts stay and are merged in.
    FUseDetected = true;
    FLoader->Open(FFileName);
    Publish();
}

void TShotCutWing::DetectionFinished()
{
    Publish();
}

double TShotCutWing::KnownFrameMs() const
{
    // The detector's frame length comes first, then the waveform loader's, which arrives with the
    // tracks. Both may still be 0.
    if (FLoader->Shots().FrameMs > 0)
        return FLoader->Shots().FrameMs;
    return FParts.Waveform.Pane()->Loader().FrameMs();
}

double TShotCutWing::FrameMs() const
{
    const double known = KnownFrameMs();
    return known > 0 ? known : FallbackFrameMs;
}

void TShotCutWing::Publish()
{
    // Once a list replaced detection, the loader's cuts are left out even if it still holds some.
    const QVector<TShotCut> detected = FUseDetected ? FLoader->Shots().Cuts : QVector<TShotCut>();
    FCuts = CutListFile::Merged(detected, FImported, FrameMs());
    const TShotCutSettings &settings = FParts.Settings;
    // The snap takes its distance and gap in frames along with FrameMs(). Before the film's frame
    // length is known it is built with the 40 ms fallback and rebuilt when TracksFound calls
    // Publish.
    FSnap = TShotCutSnap::FromFrames(TimesOf(FCuts), FrameMs(), settings.DistanceFrames(), settings.GapFrames());
    FParts.Checker.SetShotCuts(FSnap);
    FParts.Waveform.Pane()->View()->SetShotCuts(FSnap);
    QList<double> marks;
    marks.reserve(FCuts.size());
    for (const TShotCut &cut : FCuts)
        marks << cut.TimeMs / 1000.0;
    FParts.Player.SetCutMarks(marks);
    ShowState();
    FParts.Actions.UpdateEnabled();
}

QString TShotCutWing::StatusText() const
{
    return FStatus->text();
}

void TShotCutWing::ShowState()
{
    // The label is hidden and emptied while no film is open.
    FStatus->setVisible(!FFileName.isEmpty());
    if (FFileName.isEmpty()) {
        FStatus->clear();
        return;
    }
    const TShotCutSettings &settings = FParts.Settings;
    FStatus->setToolTip(tr("起止时间在镜头切换前后 %1 帧内时对齐到镜头切换，结束时间在镜头切换前 %2 帧")
                            .arg(settings.DistanceFrames())
                            .arg(settings.GapFrames()));
    QString text;
    if (FLoader->IsRunning()) {
        const qint64 duration = FLoader->DurationMs();
        // Running progress is capped at 99%, and the duration > 0 test avoids dividing by zero.
        // For example, 30,000 ms done of 60,000 shows 50%.
        text = duration > 0 ? tr("镜头切换：检测中 %1%").arg(std::min<qint64>(99, FLoader->DoneMs() * 100 / duration))
                            : tr("镜头切换：检测中…");
    } else if (FCuts.isEmpty() && FUseDetected && !FLoader->Shots().Message.isEmpty()) {
        text = tr("镜头切换：") + FLoader->Shots().Message;
    } else if (FCuts.isEmpty() && FLoader->FileName().isEmpty()) {
        text = tr("镜头切换：未检测");
    } else {
        text = tr("镜头切换：%1 处").arg(FCuts.size());
        if (!FImported.isEmpty())
            text += tr("（导入 %1）").arg(FImported.size());
    }
    FStatus->setText(text);
}

// A position within half a frame of a cut counts as on it, so a player that reports frame
// starts (the cut's time rounded up to a whole ms lies inside its frame) moves on.
void TShotCutWing::StepToCut(int step)
{
    TMediaPlayer &player = FParts.Player;
    if (!player.IsMediaOpen())
        return;
    const double positionMs = player.CurrentPosition() * 1000.0;
    // Half a frame, but at least 1 ms. At 40 ms frames and a position of 1,000 ms, forward
    // searches from 1,020 ms and backward from 980 ms, so a cut at 1,000 is not found again.
    const double halfFrame = std::max(1.0, FrameMs() / 2);
    const std::optional<qint64> cut = step > 0 ? FSnap.NextCut(std::llround(positionMs + halfFrame))
                                               : FSnap.PreviousCut(std::llround(positionMs - halfFrame));
    if (!cut) {
        FParts.StatusBar.showMessage(step > 0 ? tr("后面没有镜头切换了") : tr("前面没有镜头切换了"),
                                     StatusMessageMs);
        return;
    }
    player.SetCurrentPosition(double(*cut) / 1000.0);
}

void TShotCutWing::SnapToCuts()
{
    // The new distance and gap are stored and published before the command runs, so the command
    // and every other user get the same snap.
    TShotCutSettings &settings = FParts.Settings;
    TfrmSnapToShotCutsOptions dialog(settings.DistanceFrames(), settings.GapFrames());
    if (!FParts.RunOptions(dialog))
        return;
    settings.SetDistanceFrames(dialog.DistanceFrames());
    settings.SetGapFrames(dialog.GapFrames());
    Publish();
    // A pending hand edit is posted first, so it stays its own step and the snap acts on the
    // edited times.
    FParts.CommitEditing();
    const TRecNoList recNos = FParts.RecNosByScope(dialog.Scope());
    const int moved = FParts.Commander.ExecuteSnapToShotCuts(FSnap, recNos);
    if (moved == 0)
        FParts.Dialogs().MessageBox(QMessageBox::Information, tr("对齐镜头切换"),
                                  tr("所选范围内没有靠近镜头切换的起止时间，没有改动。"), QMessageBox::Ok);
    else
        FParts.StatusBar.showMessage(tr("已对齐 %1 处时间").arg(moved), StatusMessageMs);
}

void TShotCutWing::ImportList()
{
    const QString fileName = FParts.Dialogs().RunFileDialog(CutListDialog, QString());
    if (!fileName.isEmpty())
        ImportListFile(fileName);
}

void TShotCutWing::ImportListFile(const QString &fileName)
{
    const QString shownName = QFileInfo(fileName).fileName();
    // The size is checked before the file is read, so an oversized file is never parsed.
    if (QFileInfo(fileName).size() > MaxListBytes)
        throw ECuemillError(tr("“%1”太大，不是镜头切换列表。").arg(shownName));
    const CutListFile::TResult list = CutListFile::Read(fileName, KnownFrameMs());
    if (!list.Error.isEmpty())
        throw ECuemillError(list.Error.contains(fileName)
                                ? list.Error
                                : tr("无法导入镜头切换列表“%1”：%2").arg(shownName, list.Error));
    if (list.Cuts.isEmpty())
        throw ECuemillError(tr("“%1”中没有镜头切换的帧号或时间。").arg(shownName));
    // The merge question is asked only while detected cuts are in use and some exist or a run may
    // still add some.
    const bool detectedAny = FUseDetected && (FLoader->IsRunning() || !FLoader->Shots().Cuts.isEmpty());
    if (detectedAny) {
        const auto answer = FParts.Dialogs().MessageBox(
            QMessageBox::Question, tr("导入镜头切换列表"),
            tr("列表中有 %1 处镜头切换。\n与检测到的镜头切换合并吗？选择“否”则只用列表中的镜头切换。")
                .arg(list.Cuts.size()),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (answer == QMessageBox::Cancel)
            return;
        // No: detection is cancelled and its cuts are left out until MediaOpened or DetectNow
        // brings them back.
        if (answer == QMessageBox::No) {
            FUseDetected = false;
            FLoader->Cancel();
        }
    }
    // A new list replaces any earlier import rather than adding to it.
    FImported = list.Cuts;
    Publish();
    FParts.StatusBar.showMessage(tr("已导入 %1 处镜头切换").arg(list.Cuts.size()), StatusMessageMs);
}
