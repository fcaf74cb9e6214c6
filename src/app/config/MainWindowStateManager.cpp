/*
 * Stores the main window's sizes, toggles and export folder, after the base class's own settings.
 * Each setting is listed once in a table of key, member pointer and default. SaveConfig and
 * LoadConfig walk the tables in the same order (integers, toggles, then layout) and reach each
 * member through this->*Field. The constructor's defaults match the tables', so a manager that was
 * never loaded saves what a load of an empty file would give.
 */
#include "app/config/MainWindowStateManager.h"

#include "app/config/IniFile.h"

namespace {

// Shared by the constructor and the setting tables, so both give the same defaults.
constexpr int DefaultSubtitleGridWidth = 500;
constexpr int DefaultEditPanelHeight = 150;
constexpr int DefaultHistoryHeight = 110;
const QString ExportFolderKey = QStringLiteral("ExportFolder");

} // namespace

const TIniSetting<TMainWindowStateManager, int> TMainWindowStateManager::IntegerSettings[2] = {
    {u"SubtitleGridWidth", &TMainWindowStateManager::FSubtitleGridWidth, DefaultSubtitleGridWidth},
    {u"EditPanelHeight", &TMainWindowStateManager::FEditPanelHeight, DefaultEditPanelHeight},
};

// Written after the toggles, so the keys every version writes keep their order.
const TIniSetting<TMainWindowStateManager, int> TMainWindowStateManager::LayoutSettings[2] = {
    {u"SubtitleGridShare", &TMainWindowStateManager::FSubtitleGridShare, 0},
    {u"HistoryHeight", &TMainWindowStateManager::FHistoryHeight, DefaultHistoryHeight},
};

const TIniSetting<TMainWindowStateManager, bool> TMainWindowStateManager::BoolSettings[3] = {
    {u"AutoSave", &TMainWindowStateManager::FAutoSave, false},
    {u"SyncSubToVideo", &TMainWindowStateManager::FSyncSubToVideo, false},
    {u"SyncVideoToSub", &TMainWindowStateManager::FSyncVideoToSub, false},
};

TMainWindowStateManager::TMainWindowStateManager()
    : FSubtitleGridWidth(DefaultSubtitleGridWidth), FEditPanelHeight(DefaultEditPanelHeight), FSubtitleGridShare(0),
      FHistoryHeight(DefaultHistoryHeight)
{
    // All keys this class reads and writes go under this section.
    SetIniSectionName(QStringLiteral("MainWindowState"));
}

void TMainWindowStateManager::SaveConfig(TIniFile &iniFile) const
{
    // The base class writes first, so a new section lists its keys ahead of these: WriteString
    // appends each new key after the section's last entry.
    TWindowStateManager::SaveConfig(iniFile);
    const QString &section = IniSectionName();
    for (const auto &setting : IntegerSettings)
        iniFile.WriteInteger(section, QString::fromUtf16(setting.Key), this->*setting.Field);
    for (const auto &setting : BoolSettings)
        iniFile.WriteBool(section, QString::fromUtf16(setting.Key), this->*setting.Field);
    for (const auto &setting : LayoutSettings)
        iniFile.WriteInteger(section, QString::fromUtf16(setting.Key), this->*setting.Field);
    // Written once there has been an export, so the file's layout stays as it was until then.
    if (!FExportFolder.isEmpty())
        iniFile.WriteString(section, ExportFolderKey, FExportFolder);
}

void TMainWindowStateManager::LoadConfig(const TIniFile &iniFile)
{
    TWindowStateManager::LoadConfig(iniFile);
    const QString &section = IniSectionName();
    // A missing or non-integer value gives the table's default; "wide" for SubtitleGridWidth gives
    // 500.
    for (const auto &setting : IntegerSettings)
        this->*setting.Field = iniFile.ReadInteger(section, setting.Key, setting.Default);
    for (const auto &setting : BoolSettings)
        this->*setting.Field = iniFile.ReadBool(section, setting.Key, setting.Default);
    for (const auto &setting : LayoutSettings)
        this->*setting.Field = iniFile.ReadInteger(section, setting.Key, setting.Default);
    // Empty when missing, so the next save writes no key.
    FExportFolder = iniFile.ReadString(section, ExportFolderKey, QString());
}
