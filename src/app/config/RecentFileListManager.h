#pragma once

#include <QString>
#include <QStringList>

class TIniFile;

// The recently opened subtitle files, newest first: full paths, each at most once under an
// exact, case-sensitive comparison, and never more than MaxFileCount of them.
class TRecentFileListManager {
public:
    static constexpr int DefaultMaxFileCount = 15;

    int MaxFileCount() const { return FMaxFileCount; }
    // A negative count is taken as 0. The list is trimmed at the next addition.
    void SetMaxFileCount(int value);
    const QStringList &Files() const { return FFiles; }

    // Moves or inserts the file at the front, then drops the oldest entries beyond the limit.
    void AddFileName(const QString &fileName);
    // Adds a file that is not listed yet at the end, then drops entries beyond the limit.
    void AppendFileName(const QString &fileName);
    void RemoveFileName(const QString &fileName);

    // Writes keys "0", "1", ... of the section; keys of a longer list saved earlier stay.
    void SaveConfig(TIniFile &iniFile) const;
    // Appends the listed files that exist after the entries already held, reading one key
    // more than the list can hold; the keys of files that are gone are deleted from the file.
    void LoadConfig(TIniFile &iniFile);

private:
    void TrimToMaxFileCount();

    int FMaxFileCount = DefaultMaxFileCount;
    QStringList FFiles;
};
