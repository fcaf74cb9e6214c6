#pragma once

#include <QString>

// Tells subtitle file kinds apart by the extension of the name alone; the content is never read.
class TFileTypeRecognizer {
public:
    TFileTypeRecognizer() = default;
    explicit TFileTypeRecognizer(const QString &fileName) : FFileName(fileName) {}

    const QString &FileName() const { return FFileName; }
    void SetFileName(const QString &fileName) { FFileName = fileName; }

    bool IsSrtFile() const;
    bool IsSsaFile() const;
    bool IsAssFile() const;
    bool IsSsaOrAssFile() const;

    // From the last "." of the last path component, dot included; empty when it has none.
    QString Extension() const;

private:
    bool HasExtension(QLatin1StringView extension) const;

    QString FFileName;
};

// Whether the program reads and writes a file of this name as an SSA/ASS script rather
// than as SRT: the one rule behind opening, importing, merging and exporting.
bool IsSsaScriptFileName(const QString &fileName);
