#pragma once

#include "core/SubTitleDataTable.h"
#include "core/TableGuards.h"
#include "formats/SsaDataTableRecord.h"
#include "formats/SsaEventColumnIndexList.h"

#include <memory>
#include <span>
#include <vector>

// Field positions, names and the fixed texts of the SSA event tables and format.
namespace SsaEventTable {
inline constexpr int FieldFormat = 0;
inline constexpr int FieldMarked = 1;
inline constexpr int FieldLayer = 2;
inline constexpr int FieldTimeStart = 3;
inline constexpr int FieldTimeEnd = 4;
inline constexpr int FieldStyle = 5;
inline constexpr int FieldName = 6;
inline constexpr int FieldMarginL = 7;
inline constexpr int FieldMarginR = 8;
inline constexpr int FieldMarginV = 9;
inline constexpr int FieldEffect = 10;
inline constexpr int FieldText = 11;

inline constexpr int ShortTextSize = 20;
inline constexpr int MarginWidth = 4;
inline const QString SortKey = QStringLiteral("TimeStart;TimeEnd");

inline const QString Dialogue = QStringLiteral("Dialogue");
inline const QString Comment = QStringLiteral("Comment");
inline const QString Picture = QStringLiteral("Picture");
inline const QString Sound = QStringLiteral("Sound");
inline const QString Movie = QStringLiteral("Movie");
inline const QString Command = QStringLiteral("Command");
} // namespace SsaEventTable

// The events of one kind from a script's events section, read in whatever column layout
// the script's "Format" line declares and written in the one layout of SSA v4.
class TSsaEventDataTable : public TSubTitleDataTable {
    Q_OBJECT

public:
    explicit TSsaEventDataTable(QObject *owner = nullptr);
    ~TSsaEventDataTable() override;

    TSsaEventColumnIndexList &ColumnIndex() { return *FColumnIndex; }
    const TSsaEventColumnIndexList &ColumnIndex() const { return *FColumnIndex; }
    // The columns of the "Format" line, its own first item included; 0 without one.
    int ContentColumnCount() const { return FContentColumnCount; }
    void SetContentColumnCount(int count) { FContentColumnCount = count; }

    virtual const QString &EventName() const = 0;
    // Takes the columns from the first "Format" line among the lines.
    virtual void ParseColumnIndex(const TLineList &lines);
    // Sets each column the line names to its position and counts the columns, when the line
    // is a "Format" line; false, with nothing changed, for any other line.
    static bool ParseFormatLine(QStringView line, TSsaEventColumnIndexList &columns, int &columnCount);
    // Adds the event when the record is of this table's kind; ignores it otherwise.
    virtual void ParseRecord(const TSsaDataTableRecord &record);

    // Reads the events of this table's kind from the lines of an events section.
    void ParseContent(const TLineList &lines) override;
    void SerializeContent() override;

    // Append, every field set from `values` (one per field), Post: the bulk writers' way to
    // add an event. Short texts longer than their field are cut; the values are moved out.
    void AppendEvent(std::vector<TFieldValue> &values);

    // Runs `fill` with display updates of every table suspended and each table that is
    // sorted switched to insertion order, so that each is sorted once afterwards rather
    // than record by record. A table left unsorted by the caller stays unsorted.
    template <typename TFill>
    static void FillUnsorted(std::span<TSsaEventDataTable *const> tables, const TFill &fill);

    QString CurrentFormat();
    void SetCurrentFormat(const QString &value);
    QString CurrentTimeStart();
    void SetCurrentTimeStart(const QString &value);
    QString CurrentTimeEnd();
    void SetCurrentTimeEnd(const QString &value);
    QString CurrentStyle();
    void SetCurrentStyle(const QString &value);
    QString CurrentName();
    void SetCurrentName(const QString &value);
    QString CurrentEffect();
    void SetCurrentEffect(const QString &value);
    QString CurrentText();
    void SetCurrentText(const QString &value);
    // An empty Marked reads as 0; a text that is no integer throws EConvertError.
    qint32 CurrentMarked();
    void SetCurrentMarked(qint32 value);
    qint32 CurrentLayer();
    void SetCurrentLayer(qint32 value);
    qint32 CurrentMarginL();
    void SetCurrentMarginL(qint32 value);
    qint32 CurrentMarginR();
    void SetCurrentMarginR(qint32 value);
    qint32 CurrentMarginV();
    void SetCurrentMarginV(qint32 value);
    QString CurrentMarkedString();
    QString CurrentMarginLString();
    QString CurrentMarginRString();
    QString CurrentMarginVString();

protected:
    void InitializeDataTable() override;
    void FinalizeDataTable() override;

private:
    void AppendLine(const TFieldValue *record);

    std::unique_ptr<TSsaEventColumnIndexList> FColumnIndex;
    int FContentColumnCount = 0;
    std::vector<TFieldValue> FAppendValues;
};

template <typename TFill>
void TSsaEventDataTable::FillUnsorted(std::span<TSsaEventDataTable *const> tables, const TFill &fill)
{
    if (tables.empty()) {
        fill();
        return;
    }
    TSsaEventDataTable &table = *tables.front();
    TControlsDisabled controls(table);
    if (table.IndexFieldNames().isEmpty()) {
        FillUnsorted(tables.subspan(1), fill);
        return;
    }
    TIndexDisabled unsorted(table);
    FillUnsorted(tables.subspan(1), fill);
}

class TSsaDialogueEventDataTable : public TSsaEventDataTable {
public:
    using TSsaEventDataTable::TSsaEventDataTable;
    const QString &EventName() const override { return SsaEventTable::Dialogue; }
};

class TSsaCommentEventDataTable : public TSsaEventDataTable {
public:
    using TSsaEventDataTable::TSsaEventDataTable;
    const QString &EventName() const override { return SsaEventTable::Comment; }
};

class TSsaPictureEventDataTable : public TSsaEventDataTable {
public:
    using TSsaEventDataTable::TSsaEventDataTable;
    const QString &EventName() const override { return SsaEventTable::Picture; }
};

class TSsaSoundEventDataTable : public TSsaEventDataTable {
public:
    using TSsaEventDataTable::TSsaEventDataTable;
    const QString &EventName() const override { return SsaEventTable::Sound; }
};

class TSsaMovieEventDataTable : public TSsaEventDataTable {
public:
    using TSsaEventDataTable::TSsaEventDataTable;
    const QString &EventName() const override { return SsaEventTable::Movie; }
};

class TSsaCommandEventDataTable : public TSsaEventDataTable {
public:
    using TSsaEventDataTable::TSsaEventDataTable;
    const QString &EventName() const override { return SsaEventTable::Command; }
};
