#pragma once

#include "core/FieldValue.h"
#include "formats/TextEncoding.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

class TSrtSubTitleDataTable;
struct TRecoveryRead;

// One subtitle as the copy keeps it; the number is printed only when the copy is written.
struct TRecoveryRecord {
    qint32 No = 0;
    bool HasNo = false;
    // The times as the table keeps them: taking the records on the window's thread then
    // writes out no text; they are printed with the number.
    TFieldValue TimeFrom;
    TFieldValue TimeTo;
    QString Content;
};

// A copy of unsaved subtitles kept for after a crash: the file they stand for, whether that
// file is the document's own (a new or converted document has none to save to), the encoding
// Save writes, when the copy was made, and every record, a pending edit included.
struct TRecoveryCopy {
    QString FileName;
    bool IsNew = true;
    TTextEncoding Encoding;
    QDateTime Written;
    std::vector<TRecoveryRecord> Records;

    // Every record of the table whatever its filter hides, in sort order, with the pending edit
    // of the current record. Cheap: the texts are shared, not copied.
    static std::vector<TRecoveryRecord> TakeRecords(TSrtSubTitleDataTable &table);

    // A text file: a few header lines, a blank line, then the records as SRT, all in UTF-8.
    QByteArray ToBytes() const;
    // Nothing for bytes that are no copy.
    static std::optional<TRecoveryRead> FromBytes(const QByteArray &bytes);
};

// A copy as read back: its header, and its records as SRT text in UTF-8.
struct TRecoveryRead {
    TRecoveryCopy Header;   // without records
    QByteArray SrtText;
};
