#include "app/config/GlobalConfig.h"

#include "app/config/IniFile.h"
#include "core/Errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

TGlobalConfig::TGlobalConfig() : TGlobalConfig(DefaultFileName()) {}

TGlobalConfig::TGlobalConfig(const QString &fileName)
    : FFileName(fileName),
      FRecentFilesManager(std::make_unique<TRecentFileListManager>()),
      FMainWindowStateManager(std::make_unique<TMainWindowStateManager>()),
      FFileSessionManager(std::make_unique<TFileSessionManager>())
{
    FRecentFilesManager->SetMaxFileCount(MaxRecentFileCount);
}

TGlobalConfig::~TGlobalConfig() = default;

void TGlobalConfig::LoadConfig()
{
    TIniFile iniFile(FFileName);
    FRecentFilesManager->LoadConfig(iniFile);
    FMainWindowStateManager->LoadConfig(iniFile);
    FTimingChecks.LoadConfig(iniFile);
    FWaveform.LoadConfig(iniFile);
    FShotCuts.LoadConfig(iniFile);
    if (!iniFile.IsModified())
        return;
    // Loading only drops keys of files that are gone; if that cannot be written, nothing of
    // the user's is lost and the next load drops them again.
    try {
        iniFile.UpdateFile();
    } catch (const EFileError &) {
    }
}

void TGlobalConfig::SaveConfig() const
{
    TIniFile iniFile(FFileName);
    FRecentFilesManager->SaveConfig(iniFile);
    FMainWindowStateManager->SaveConfig(iniFile);
    FTimingChecks.SaveConfig(iniFile);
    FWaveform.SaveConfig(iniFile);
    FShotCuts.SaveConfig(iniFile);
    iniFile.UpdateFile();
}

QString TGlobalConfig::DefaultFileName()
{
    const QString userConfig = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return FileNameFor(QCoreApplication::applicationFilePath(), QDir(userConfig).filePath(QStringLiteral("cuemill")));
}

QString TGlobalConfig::FileNameFor(const QString &executablePath, const QString &userConfigDir)
{
    const QFileInfo executable(executablePath);
    QString baseName = executable.completeBaseName();
    if (baseName.isEmpty())
        baseName = QStringLiteral("cuemill");
    const QString iniName = baseName + QStringLiteral(".ini");
    const QFileInfo besideExecutable(executable.dir(), iniName);
    // Settings live with the user, so a build or install folder never carries one user's
    // settings to the next; a settings file already standing beside the program marks a
    // portable copy, which keeps them there as long as it may write them.
    if (!executablePath.isEmpty() && besideExecutable.isFile() && besideExecutable.isWritable())
        return besideExecutable.absoluteFilePath();
    return QDir(userConfigDir).absoluteFilePath(iniName);
}
