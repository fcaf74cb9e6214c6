#pragma once

#include "formats/KeptCues.h"
#include "formats/SrtSubTitleData.h"
#include "formats/SubtitleFormat.h"

#include <QStringList>

class TTextEncoder;
#include <memory>
#include <vector>

// Lines of a file that a reader could not read, for the user: how many and the first few.
struct TFormatProblems {
    int Count = 0;
    QStringList First;   // "第 12 行：……"
    bool IsEmpty() const { return Count == 0; }
    QString Description() const;
};

// The data of a subtitle file in one of the formats beside SRT and SSA: the file is read
// whole into the SRT table, and whatever the format holds that the table cannot (cue
// identifiers and settings, styles, headers) is kept here and written back with the
// subtitles that still exist. A file saved without a change is written back as it was read.
class TFormatSubTitleData : public TSrtSubTitleData {
public:
    TSubtitleFormat Format() const { return FFormat; }

    void LoadFromFile(const QString &fileName, const TTextEncoding *encoding) override;
    void ParseContent() override;
    void SerializeContent() override;
    void SaveToFile(const QString &fileName) override;

    // The whole file this format makes of the shown records of `table`, lines ended by LF.
    QString WriteTable(const TSrtSubTitleDataTable &table);
    // Writes that file in TextContent's encoding (or the one the format requires), with the
    // line breaks the file was read with, atomically.
    void SaveTable(const TSrtSubTitleDataTable &table, const QString &fileName);
    // Writes a file of these subtitles the same way.
    void SaveCues(const std::vector<TCue> &cues, const QString &fileName);

    const TFormatProblems &Problems() const { return FProblems; }
    // What this format cannot hold of these subtitles, one sentence each.
    virtual QStringList Drops(const std::vector<TCue> &cues) const;
    // What the reading kept beyond the table that another format would not write, one
    // sentence each; empty when it kept nothing of note.
    virtual QStringList KeptBeyondTable() const { return {}; }

    static std::vector<TCue> CuesOf(const TSrtSubTitleDataTable &table);
    // ms into the table's time text and back.
    static TFieldValue TimeValue(qint64 ms);
    static qint64 TimeMs(const TFieldValue &value);

protected:
    explicit TFormatSubTitleData(TSubtitleFormat format) : FFormat(format) {}

    // The cues of the text (lines ended by LF), keeping in FKept what the table cannot hold
    // and noting what cannot be read with Problem.
    virtual std::vector<TCue> Read(QStringView text) = 0;
    // The file for the cues, using FKept for those that match a subtitle read.
    virtual QString Write(const std::vector<TCue> &cues) = 0;
    // The encoding a file of this format is written in when the wanted one will not do.
    virtual TTextEncoding WriteEncoding(const TTextEncoding &wanted) const;

    void Problem(int line, const QString &what);
    // The same for a place that is not a line ("第 3 条字幕").
    void ProblemAt(const QString &where, const QString &what);
    // Room for a file of these cues with `perCue` characters around each text, so that a
    // writer builds the file in one buffer.
    static qsizetype SizeHint(const std::vector<TCue> &cues, qsizetype perCue);
    // How many subtitles a text of this length holds at most, as a rule (a subtitle rarely
    // takes less than 24 characters in any of the formats), for reserving room: more still
    // fit. Room that is not used is never touched, so it costs address space, not memory.
    static size_t CueCountHint(QStringView text) { return size_t(text.size() / 24 + 1); }
    // Lines read from a file (LF between them) as the table holds them, CR LF between them.
    static QString TableText(QStringView lfLines);
    static bool HasLineBreak(const std::vector<TCue> &cues, int &count);
    static int CountWithTags(const std::vector<TCue> &cues);

    TKeptCues FKept;
    QString FOriginal;   // the text read, LF line breaks, for writing an unchanged file back

private:
    void ReadText(QString text);
    static QString FirstLineBreak(QStringView text, const QString &otherwise);
    static void ToLfBreaks(QString &text);
    static QByteArray EncodeWithBreaks(TTextEncoder &encoder, QStringView text, QStringView lineBreak);
    QString WriteCues(const std::vector<TCue> &cues);

    TSubtitleFormat FFormat;
    QString FLineBreak = QStringLiteral("\r\n");
    TFormatProblems FProblems;
};

// The data container of a format; SRT and SSA have containers of their own and give null.
std::unique_ptr<TFormatSubTitleData> CreateFormatData(TSubtitleFormat format);
