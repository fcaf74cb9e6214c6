/*
 * Keeps file names most recent first, capped at FMaxFileCount, under section "RecentFiles" with
 * keys "0", "1" and so on. AddFileName moves a name to the front, and AppendFileName adds one at
 * the back, which is how loading keeps the file's order.
 */
#include "app/config/RecentFileListManager.h"

#include "app/config/IniFile.h"

#include <QFileInfo>

namespace {

const QString SectionName = QStringLiteral("RecentFiles");

} // namespace

void TRecentFileListManager::SetMaxFileCount(int value)
{
    // A negative count becomes 0, so every later add is trimmed away.
    FMaxFileCount = qMax(0, value);
}

void TRecentFileListManager::AddFileName(const QString &fileName)
{
    FFiles.removeAll(fileName);
    FFiles.prepend(fileName);
    TrimToMaxFileCount();
}

void TRecentFileListManager::AppendFileName(const QString &fileName)
{
    if (!FFiles.contains(fileName))
        FFiles.append(fileName);
    TrimToMaxFileCount();
}

void TRecentFileListManager::RemoveFileName(const QString &fileName)
{
    FFiles.removeAll(fileName);
}

void TRecentFileListManager::TrimToMaxFileCount()
{
    while (FFiles.size() > FMaxFileCount)
        FFiles.removeLast();
}

void TRecentFileListManager::SaveConfig(TIniFile &iniFile) const
{
    for (int i = 0; i < FFiles.size(); ++i)
        iniFile.WriteString(SectionName, QString::number(i), FFiles[i]);
}

void TRecentFileListManager::LoadConfig(TIniFile &iniFile)
{
    for (int i = 0; i <= FMaxFileCount; ++i) {
        const QString key = QString::number(i);
        // A missing key reads as empty and is then deleted; DeleteKey finds no line, so the file
        // is not marked modified.
        const QString fileName = iniFile.ReadString(SectionName, key, QString());
        // A folder is no subtitle file, and an empty name (missing key) names nothing.
        if (QFileInfo(fileName).isFile())
            AppendFileName(fileName);
        else
            iniFile.DeleteKey(SectionName, key);
    }
}
