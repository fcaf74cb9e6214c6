#pragma once

#include "formats/FormatSubTitleData.h"

// A WebVTT file. The table holds each cue's payload with its tags, the references &amp;,
// &lt;, &gt; and &nbsp; read as characters, lines joined by CR LF; the header, the STYLE, REGION and
// NOTE blocks, cue identifiers and cue settings are kept and written back.
class TWebVttSubTitleData : public TFormatSubTitleData {
public:
    TWebVttSubTitleData() : TFormatSubTitleData(TSubtitleFormat::WebVtt) {}

    QStringList Drops(const std::vector<TCue> &cues) const override;
    QStringList KeptBeyondTable() const override;
    // The payload for a text of the table: no blank lines, no "-->", "&" and a "<" that opens no tag escaped.
    static QString Payload(const QString &text);

protected:
    std::vector<TCue> Read(QStringView text) override;
    QString Write(const std::vector<TCue> &cues) override;
    TTextEncoding WriteEncoding(const TTextEncoding &wanted) const override;

private:
    void ReadCue(const std::vector<QStringView> &lines, int firstLine, int timing, QStringView payload, QString &pending,
                 std::vector<TCue> &cues);

    QString FHead;   // the header and every block before the first cue, ending with a blank line
    QString FTail;   // blocks after the last cue
    bool FHasSettingsOrIds = false;
};
