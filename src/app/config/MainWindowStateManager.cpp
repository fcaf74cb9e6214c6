#include "app/config/MainWindowStateManager.h"

#include "app/config/IniFile.h"

namespace {

constexpr int DefaultSubtitleGridWidth = 500;
constexpr int DefaultEditPanelHeight = 150;

} // namespace

TMainWindowStateManager::TMainWindowStateManager()
    : FSubtitleGridWidth(DefaultSubtitleGridWidth), FEditPanelHeight(DefaultEditPanelHeight)
{
    SetIniSectionName(QStringLiteral("MainWindowState"));
}

void TMainWindowStateManager::SaveConfig(TIniFile &iniFile) const
{
    TWindowStateManager::SaveConfig(iniFile);
    const QString &section = IniSectionName();
    iniFile.WriteInteger(section, QStringLiteral("SubtitleGridWidth"), FSubtitleGridWidth);
    iniFile.WriteInteger(section, QStringLiteral("EditPanelHeight"), FEditPanelHeight);
    iniFile.WriteBool(section, QStringLiteral("AutoSave"), FAutoSave);
    iniFile.WriteBool(section, QStringLiteral("SyncSubToVideo"), FSyncSubToVideo);
    iniFile.WriteBool(section, QStringLiteral("SyncVideoToSub"), FSyncVideoToSub);
}

void TMainWindowStateManager::LoadConfig(const TIniFile &iniFile)
{
    TWindowStateManager::LoadConfig(iniFile);
    const QString &section = IniSectionName();
    FSubtitleGridWidth = iniFile.ReadInteger(section, u"SubtitleGridWidth", DefaultSubtitleGridWidth);
    FEditPanelHeight = iniFile.ReadInteger(section, u"EditPanelHeight", DefaultEditPanelHeight);
    FAutoSave = iniFile.ReadBool(section, u"AutoSave", false);
    FSyncSubToVideo = iniFile.ReadBool(section, u"SyncSubToVideo", false);
    FSyncVideoToSub = iniFile.ReadBool(section, u"SyncVideoToSub", false);
}
