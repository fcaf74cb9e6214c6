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
    iniFile.UpdateFile();
}

QString TGlobalConfig::DefaultFileName()
{
    return FileNameFor(QCoreApplication::applicationFilePath(),
                       QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
}

QString TGlobalConfig::FileNameFor(const QString &executablePath, const QString &userConfigDir)
{
    const QFileInfo executable(executablePath);
    QString baseName = executable.completeBaseName();
    if (baseName.isEmpty())
        baseName = QStringLiteral("cuemill");
    const QString iniName = baseName + QStringLiteral(".ini");
    const QFileInfo besideExecutable(executable.dir(), iniName);
    // An installed program's folder is not the user's to write: settings kept there would be
    // lost at every close.
    const bool writable = besideExecutable.exists() ? besideExecutable.isWritable()
                                                    : QFileInfo(executable.absolutePath()).isWritable();
    if (!executablePath.isEmpty() && writable)
        return besideExecutable.absoluteFilePath();
    return QDir(userConfigDir).absoluteFilePath(iniName);
}
