#pragma once

#include <QString>
#include <QStringView>
#include <vector>

// A settings file of bracketed sections and key=value lines, read whole when the object is
// made and written back whole by UpdateFile. Section and key names match whatever the case
// of their letters; the first section and the first key of a name are the ones read and
// written. Lines that are not changed (comments, unknown sections and keys, values in another
// encoding) are written back byte for byte, with their own line breaks and the file's byte
// order mark. The text is read and written as UTF-8. A value that a plain line would not carry unchanged
// (blanks or a double quote at either end, control characters) is written between double
// quotes with backslash escapes, so any string reads back as it was written.
// One setting of a state manager: its key, the member that holds it and its default. A
// manager lists its settings once and reads and writes them from that list.
template <typename TOwner, typename TValue>
struct TIniSetting {
    const char16_t *Key;
    TValue TOwner::*Field;
    TValue Default;
};

class TIniFile {
public:
    // A missing or unreadable file reads as an empty one.
    explicit TIniFile(const QString &fileName);
    // The settings of `bytes`, to be written to `fileName`.
    TIniFile(const QString &fileName, const QByteArray &bytes);

    const QString &FileName() const { return FFileName; }
    // True once a write or a delete has changed the text since it was read.
    bool IsModified() const { return FModified; }

    QString ReadString(QStringView section, QStringView key, const QString &defaultValue) const;
    // A value that is not a whole decimal 32-bit integer (blanks around it aside) reads as
    // the default.
    int ReadInteger(QStringView section, QStringView key, int defaultValue) const;
    // Read as an integer: anything but 0 is true.
    bool ReadBool(QStringView section, QStringView key, bool defaultValue) const;

    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, int value);
    void WriteBool(const QString &section, const QString &key, bool value);
    // Removes every line of the key in the section.
    void DeleteKey(QStringView section, QStringView key);

    // Replaces the file through a temporary one, creating its folder when missing. Throws
    // EFileError on failure; the file on disk is then as it was.
    void UpdateFile() const;
    // What UpdateFile writes.
    QByteArray ToBytes() const;

private:
    enum TLineKind { lkOther, lkSection, lkEntry };
    struct TLine {
        QString Text;
        TLineKind Kind = lkOther;
        QString Name; // the section's name or the entry's key
        QString Value;
        QByteArray Raw;   // the bytes read, without the line break; empty once the line changed
        QByteArray Break; // the line break that followed it: CR LF, LF, or none at the file's end
    };

    void ReadBytes(QByteArray bytes);
    static TLine ParseLine(const QString &text);
    // A line written by the program, ending with the file's own line break.
    TLine NewLine(const QString &text) const;
    void InsertLine(int at, TLine line);
    int FindSection(QStringView section) const;
    int SectionEnd(int header) const;
    int FindKey(QStringView section, QStringView key) const;

    QString FFileName;
    std::vector<TLine> FLines;
    QByteArray FByteOrderMark;
    QByteArray FBreak = QByteArrayLiteral("\n");   // the break of the file's first line, for new lines
    bool FModified = false;
};
