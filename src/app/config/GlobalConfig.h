#pragma once

#include "app/config/FileSessionManager.h"
#include "app/config/HomePages.h"
#include "app/config/MainWindowStateManager.h"
#include "app/config/RecentFileListManager.h"
#include "app/config/ShotCutSettings.h"
#include "app/config/TimingCheckSettings.h"
#include "app/config/WaveformSettings.h"

#include <QString>
#include <memory>

// The program's settings: the recent-file list, the main window's state and the limits of the
// timing checks, kept in an INI file, and the synchronisation points of the open file, kept in memory only. The file is
// read anew by every load and written anew by every save.
class TGlobalConfig {
public:
    static constexpr int MaxRecentFileCount = 15;

    // Settings in the file DefaultFileName() gives.
    TGlobalConfig();
    // Settings in the given file; the folder is created at the first save when missing.
    explicit TGlobalConfig(const QString &fileName);
    ~TGlobalConfig();
    TGlobalConfig(const TGlobalConfig &) = delete;
    TGlobalConfig &operator=(const TGlobalConfig &) = delete;

    const QString &FileName() const { return FFileName; }
    void SetFileName(const QString &value) { FFileName = value; }

    TRecentFileListManager &RecentFilesManager() { return *FRecentFilesManager; }
    const TRecentFileListManager &RecentFilesManager() const { return *FRecentFilesManager; }
    TMainWindowStateManager &MainWindowStateManager() { return *FMainWindowStateManager; }
    const TMainWindowStateManager &MainWindowStateManager() const { return *FMainWindowStateManager; }
    TTimingCheckSettings &TimingChecks() { return FTimingChecks; }
    const TTimingCheckSettings &TimingChecks() const { return FTimingChecks; }
    TWaveformSettings &Waveform() { return FWaveform; }
    const TWaveformSettings &Waveform() const { return FWaveform; }
    TShotCutSettings &ShotCuts() { return FShotCuts; }
    const TShotCutSettings &ShotCuts() const { return FShotCuts; }
    TFileSessionManager &FileSessionManager() { return *FFileSessionManager; }
    const TFileSessionManager &FileSessionManager() const { return *FFileSessionManager; }

    // Read from the file at every call: the window takes them once at its start.
    THomePages HomePages() const { return THomePages::FromIni(FFileName); }

    // Recent files are appended after the entries already listed; window values missing or
    // unreadable take their defaults. A missing or damaged file never fails: it reads as
    // defaults.
    void LoadConfig();
    // Throws EFileError, with the user's message, when the file cannot be written; the file
    // on disk is then as it was.
    void SaveConfig() const;

    // "cuemill.ini" in the user's configuration folder ($XDG_CONFIG_HOME/cuemill, else
    // ~/.config/cuemill), unless a settings file named after the executable already stands
    // beside it and can be written: a portable copy keeps its settings with it.
    static QString DefaultFileName();
    // DefaultFileName() for a given executable and user configuration folder.
    static QString FileNameFor(const QString &executablePath, const QString &userConfigDir);

private:
    QString FFileName;
    std::unique_ptr<TRecentFileListManager> FRecentFilesManager;
    std::unique_ptr<TMainWindowStateManager> FMainWindowStateManager;
    std::unique_ptr<TFileSessionManager> FFileSessionManager;
    TTimingCheckSettings FTimingChecks;
    TWaveformSettings FWaveform;
    TShotCutSettings FShotCuts;
};
