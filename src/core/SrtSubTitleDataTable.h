#pragma once

#include "core/SrtTimeManager.h"
#include "core/SubTitleDataTable.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

// Field positions, names and the fixed texts of the SRT table and format.
namespace SrtTable {
inline constexpr int FieldNo = 0;
inline constexpr int FieldTimeFrom = 1;
inline constexpr int FieldTimeTo = 2;
inline constexpr int FieldContent = 3;
inline constexpr int FieldTmpTimeFrom = 4;
inline constexpr int FieldTmpTimeTo = 5;

inline const QString FieldNameNo = QStringLiteral("no");
inline const QString FieldNameTimeFrom = QStringLiteral("timefrom");
inline const QString FieldNameTimeTo = QStringLiteral("timeto");
inline const QString FieldNameContent = QStringLiteral("content");
inline const QString FieldNameTmpTimeFrom = QStringLiteral("tmptimefrom");
inline const QString FieldNameTmpTimeTo = QStringLiteral("tmptimeto");

inline const QString SortKey = QStringLiteral("timefrom;timeto");
inline const QString Arrow = QStringLiteral("-->");
inline const QString LineBreak = QStringLiteral("\r\n");
inline const QString HourSeparator = QStringLiteral(":");
inline const QString MilliSecondSeparator = QStringLiteral(",");
inline const QString MilliSecondSeparatorAlt = QStringLiteral(".");
inline const QString ZeroTime = QStringLiteral("00:00:00,000");

// Line positions inside one block of the format.
inline constexpr int LineNo = 0;
inline constexpr int LineTime = 1;
inline constexpr int LineFirstText = 2;

inline constexpr int TimeFieldSize = 20;

// A line of spaces and tabs only, or an empty one. One such line at the very end of a text
// closes its last record instead of being the record's text, as most writers of SRT end their
// files with one; a control character is not blank, so a line holding one is kept as text.
bool IsClosingBlankLine(QStringView line);
// Whether the text's last line is such a line: written last, the record needs a closing blank
// line after it, or reading would take its own last line for the closing one.
bool EndsWithBlankLine(QStringView content);
} // namespace SrtTable

// One subtitle as the reader carries it from a block of lines to the table.
struct SrtRecord {
    qint32 Id = 0;
    TFieldValue TimeFrom;   // as the table keeps them
    TFieldValue TimeTo;
    QString Content;
};

// The table of the subtitle being edited: number, start, end and text of each subtitle,
// kept in time order, plus two staging fields for moving times without re-sorting.
class TSrtSubTitleDataTable : public TSubTitleDataTable {
    Q_OBJECT

public:
    explicit TSrtSubTitleDataTable(QObject *owner = nullptr);
    ~TSrtSubTitleDataTable() override;

    // Reads the records of the lines (see TSrtTextReader); keeps no lines.
    void ParseContent(const TLineList &lines) override;
    void SerializeContent() override;
    // Writes the records of the view as SerializeContent does, but hands them to `write` a
    // few thousand records at a time instead of keeping the text: every piece ends with the
    // break after a line, and nothing is left in TextContent.
    void WriteContent(const TLineList::TWriteLines &write);

    // Append, set number, times and text from the record, Post: the bulk loaders' way to add
    // a subtitle (the after-insert defaults do not run, every value is given; AfterPost
    // fires). Times longer than the field are cut; the record's text is moved out.
    void AppendSubTitle(SrtRecord &record);

    // Stages a time for each listed record of the view, in list order, in one pass that
    // neither moves the cursor nor opens the records one by one: `stage` gets a record's
    // values and sets the time to stage in `tmpField`, which is stored as writing its text
    // would store it. Each record counts as edited and posted once.
    using TStage = std::function<void(const TFieldValue *values, TSrtTimeManager &staged)>;
    void StageTimes(const TRecNoList &recNos, int tmpField, const TStage &stage);
    // Gives each listed record of the view, in list order, the text `change` makes of its old
    // one, in one pass as StageTimes does; each record counts as edited and posted once, also
    // when its text stays the same.
    void ChangeContents(const TRecNoList &recNos, const std::function<QString(const QString &text)> &change);
    void MoveTmpTimeFromToTimeFrom();
    void MoveTmpTimeToToTimeTo();
    void MoveTmpTimeToTime();
    // Drops every staged time and a pending edit: what a walk that failed before it could
    // apply its staged times leaves behind must not be applied by a later one.
    void DiscardTmpTimes();

    qint32 CurrentNo();
    void SetCurrentNo(qint32 no);
    QString CurrentNoString();
    QString CurrentTimeFrom();
    void SetCurrentTimeFrom(const QString &time);
    QString CurrentTimeTo();
    void SetCurrentTimeTo(const QString &time);
    QString CurrentContent();
    void SetCurrentContent(const QString &content);
    int CurrentContentLength();
    QString CurrentTmpTimeFrom();
    void SetCurrentTmpTimeFrom(const QString &time);
    QString CurrentTmpTimeTo();
    void SetCurrentTmpTimeTo(const QString &time);

protected:
    void InitializeDataTable() override;
    void FinalizeDataTable() override;
    void AfterInsert() override;

private:
    // Appends the records of the view to `lines`; with a `flush`, calls it every few thousand
    // records and at the end, to take the lines away.
    void WriteRecords(TLineList &lines, const std::function<void()> &flush);
    void AppendNumberLine(TLineList &lines, const TFieldValue &no);
    // Moves the time staged in TmpField into TimeField, or drops it when TimeField is negative.
    struct TStagedMove {
        int TmpField;
        int TimeField;
    };
    // Applies the moves to every record with a staged time, in one pass.
    void MoveTmpTime(std::initializer_list<TStagedMove> moves);

    std::unique_ptr<TSrtTimeManager> timeMan;
    std::vector<TFieldValue> FAppendValues;
};
