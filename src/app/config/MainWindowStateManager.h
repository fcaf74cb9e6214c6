#pragma once

#include "app/config/WindowStateManager.h"

#include <QWidget>
#include <concepts>
#include <utility>

// What the main window offers to have its layout and toggles stored and restored. Setting a
// toggle to a value other than its button's state is up to the window: it works like a click.
template <typename TForm>
concept MainWindowStateHost = std::derived_from<TForm, QWidget> && requires(TForm &frm, int size, bool on) {
    { std::as_const(frm).SubtitleGridWidth() } -> std::convertible_to<int>;
    { std::as_const(frm).EditPanelHeight() } -> std::convertible_to<int>;
    { std::as_const(frm).SubtitleGridShare() } -> std::convertible_to<int>;
    { std::as_const(frm).HistoryHeight() } -> std::convertible_to<int>;
    { std::as_const(frm).AutoSave() } -> std::convertible_to<bool>;
    { std::as_const(frm).SyncSubToVideo() } -> std::convertible_to<bool>;
    { std::as_const(frm).SyncVideoToSub() } -> std::convertible_to<bool>;
    frm.SetSubtitleGridWidth(size);
    frm.SetEditPanelHeight(size);
    frm.SetSubtitleGridShare(size);
    frm.SetHistoryHeight(size);
    frm.SetAutoSave(on);
    frm.SetSyncSubToVideo(on);
    frm.SetSyncVideoToSub(on);
};

// The main window's bounds and state, the sizes of its grid and edit panel, its three toggles
// and the folder of the last export, under the section "MainWindowState".
class TMainWindowStateManager : public TWindowStateManager {
public:
    TMainWindowStateManager();

    int SubtitleGridWidth() const { return FSubtitleGridWidth; }
    void SetSubtitleGridWidth(int value) { FSubtitleGridWidth = value; }
    int EditPanelHeight() const { return FEditPanelHeight; }
    // The grid's part of the width beside the preview in thousandths, 0 when never stored: a
    // window restored at another size, maximised or on another screen, keeps the proportion.
    int SubtitleGridShare() const { return FSubtitleGridShare; }
    void SetSubtitleGridShare(int value) { FSubtitleGridShare = value; }
    int HistoryHeight() const { return FHistoryHeight; }
    void SetHistoryHeight(int value) { FHistoryHeight = value; }
    void SetEditPanelHeight(int value) { FEditPanelHeight = value; }
    bool AutoSave() const { return FAutoSave; }
    void SetAutoSave(bool value) { FAutoSave = value; }
    bool SyncSubToVideo() const { return FSyncSubToVideo; }
    void SetSyncSubToVideo(bool value) { FSyncSubToVideo = value; }
    bool SyncVideoToSub() const { return FSyncVideoToSub; }
    void SetSyncVideoToSub(bool value) { FSyncVideoToSub = value; }
    // The folder the last export went to, where the next one starts; empty before the first.
    const QString &ExportFolder() const { return FExportFolder; }
    void SetExportFolder(const QString &value) { FExportFolder = value; }

    void SaveConfig(TIniFile &iniFile) const override;
    // Missing or unreadable values take the defaults: grid 500, edit panel 150, toggles off.
    void LoadConfig(const TIniFile &iniFile) override;

    using TWindowStateManager::UpdatePropertyToWindow;
    using TWindowStateManager::UpdateWindowToProperty;

    // Geometry and state first, then the grid width, the edit panel height and the toggles
    // auto-save, subtitle to video and video to subtitle, in this order.
    template <MainWindowStateHost TForm>
    void UpdatePropertyToWindow(TForm *frm) const
    {
        TWindowStateManager::UpdatePropertyToWindow(frm);
        frm->SetSubtitleGridWidth(FSubtitleGridWidth);
        frm->SetEditPanelHeight(FEditPanelHeight);
        if (FSubtitleGridShare > 0)
            frm->SetSubtitleGridShare(FSubtitleGridShare);
        frm->SetHistoryHeight(FHistoryHeight);
        frm->SetAutoSave(FAutoSave);
        frm->SetSyncSubToVideo(FSyncSubToVideo);
        frm->SetSyncVideoToSub(FSyncVideoToSub);
    }

    template <MainWindowStateHost TForm>
    void UpdateWindowToProperty(const TForm *frm)
    {
        TWindowStateManager::UpdateWindowToProperty(frm);
        FSubtitleGridWidth = frm->SubtitleGridWidth();
        FEditPanelHeight = frm->EditPanelHeight();
        FSubtitleGridShare = frm->SubtitleGridShare();
        FHistoryHeight = frm->HistoryHeight();
        FAutoSave = frm->AutoSave();
        FSyncSubToVideo = frm->SyncSubToVideo();
        FSyncVideoToSub = frm->SyncVideoToSub();
    }

private:
    static const TIniSetting<TMainWindowStateManager, int> IntegerSettings[2];
    static const TIniSetting<TMainWindowStateManager, int> LayoutSettings[2];
    static const TIniSetting<TMainWindowStateManager, bool> BoolSettings[3];

    int FSubtitleGridWidth;
    int FEditPanelHeight;
    int FSubtitleGridShare;
    int FHistoryHeight;
    bool FAutoSave = false;
    bool FSyncSubToVideo = false;
    bool FSyncVideoToSub = false;
    QString FExportFolder;
};
