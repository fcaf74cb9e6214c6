#pragma once

#include "formats/FormatSubTitleData.h"

// A SAMI file: <SYNC Start=ms> marks, each with <P Class=...> paragraphs; a paragraph of
// only "&nbsp;" ends what was shown. The head (title, styles and the classes that name the
// languages) and each subtitle's class are kept. The table holds the text with <br> as a
// line break and character references read; <i>, <b>, <u> and <font> stay tags.
class TSamiSubTitleData : public TFormatSubTitleData {
public:
    // How long the last subtitle lasts when no SYNC ends it.
    static constexpr qint64 LastSubtitleMs = 5000;

    TSamiSubTitleData() : TFormatSubTitleData(TSubtitleFormat::Sami) {}
    QStringList KeptBeyondTable() const override;

protected:
    std::vector<TCue> Read(QStringView text) override;
    QString Write(const std::vector<TCue> &cues) override;

private:
    void ReadParagraphs(QStringView block, qint64 time, std::vector<size_t> &open, std::vector<TCue> &cues,
                        std::vector<QString> &classes);

    QString FHead;   // everything before the first SYNC
    QString FTail;   // from </BODY> on
    QString FDefaultClass;
};
