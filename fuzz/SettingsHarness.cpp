/*
 * Treats fuzz bytes as a settings file. It checks that an unchanged file writes back byte for
 * byte, and that writing one key and deleting another leave every known setting reading as before.
 * It also checks that loading the recent-file list keeps it within its limit. KnownSettings fixes
 * the order in which values are saved before the edit and compared after it.
 */
#include "FuzzHarnesses.h"

#include "app/config/IniFile.h"
#include "app/config/RecentFileListManager.h"

#include <QByteArray>
#include <QStringList>

#include <utility>
#include <vector>

namespace FuzzHarness {

namespace {

// The settings the program reads, by section and key.
std::vector<std::pair<QString, QString>> KnownSettings()
{
    std::vector<std::pair<QString, QString>> settings;
    // RecentFiles keys "0" through "15": 16 entries.
    for (int i = 0; i <= 15; ++i)
        settings.emplace_back(QStringLiteral("RecentFiles"), QString::number(i));
    for (const char *key : {"Left", "Top", "Width", "Height", "WindowState", "SubtitleGridWidth", "EditPanelHeight",
                            "AutoSave", "SyncSubToVideo", "SyncVideoToSub"})
        settings.emplace_back(QStringLiteral("MainWindowState"), QString::fromLatin1(key));
    settings.emplace_back(QStringLiteral("HomePages"), QStringLiteral("Product"));
    return settings;
}

} // namespace

void SettingsFile(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString fileName = QStringLiteral("fuzz.ini");
    // The default distinguishes an absent key from a stored value, unless the file holds exactly
    // this text.
    const QString missing = QStringLiteral("\x01missing");
    TIniFile ini(fileName, bytes);
    // Reading and writing without a change must give back the input bytes exactly.
    Check(ini.ToBytes() == bytes, "a settings file read and written unchanged differs");

    std::vector<QString> before;
    for (const auto &[section, key] : KnownSettings())
        before.push_back(ini.ReadString(section, key, missing));
    // One value written, one key deleted: everything else reads as before.
    const QString value = QString::fromUtf8(bytes.left(64));
    ini.WriteString(QStringLiteral("Fuzz"), QStringLiteral("Value"), value);
    ini.DeleteKey(QStringLiteral("RecentFiles"), QStringLiteral("3"));
    // Reparsing the written bytes checks the edits as a later run would read them.
    const TIniFile again(fileName, ini.ToBytes());
    Check(again.ReadString(QStringLiteral("Fuzz"), QStringLiteral("Value"), missing) == value,
          "a value written reads back otherwise");
    Check(again.ReadString(QStringLiteral("RecentFiles"), QStringLiteral("3"), missing) == missing,
          "a deleted key reads back");
    const auto settings = KnownSettings();
    // before was filled in KnownSettings order, so index i pairs each setting with its earlier
    // value.
    for (size_t i = 0; i < settings.size(); ++i) {
        // RecentFiles/3 was deleted above, so it is the one setting expected to differ.
        if (settings[i].first == QLatin1String("RecentFiles") && settings[i].second == QLatin1String("3"))
            continue;
        Check(again.ReadString(settings[i].first, settings[i].second, missing) == before[i],
              "writing one setting changed another");
    }

    // A fresh file from the original bytes, so the edits above do not reach the recent list.
    TIniFile loaded(fileName, bytes);
    TRecentFileListManager recent;
    recent.SetMaxFileCount(15);
    recent.LoadConfig(loaded);
    Check(recent.Files().size() <= 15, "the recent list grew past its limit");
}

} // namespace FuzzHarness
