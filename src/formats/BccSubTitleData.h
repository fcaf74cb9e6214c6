#pragma once

#include "formats/FormatSubTitleData.h"

#include <QJsonObject>

class TJsonReader;

// The JSON subtitles of a Chinese video site: an object whose "body" array holds objects of
// "from" and "to" (seconds) and "content". Every other key, of the file and of each
// subtitle, is kept and written back.
class TBccSubTitleData : public TFormatSubTitleData {
public:
    TBccSubTitleData() : TFormatSubTitleData(TSubtitleFormat::Bcc) {}
    QStringList Drops(const std::vector<TCue> &cues) const override;
    QStringList KeptBeyondTable() const override;

protected:
    std::vector<TCue> Read(QStringView text) override;
    QString Write(const std::vector<TCue> &cues) override;
    TTextEncoding WriteEncoding(const TTextEncoding &wanted) const override;

private:
    void ReadBody(TJsonReader &json, std::vector<TCue> &cues);
    void ReadItem(TJsonReader &json, int index, std::vector<TCue> &cues);
    static void AppendItem(QString &out, const TCue &cue);
    static void AppendKeptItem(QString &out, const TCue &cue, const QString &settings);

    QJsonObject FRoot;   // the file's object without its body
    bool FItemKeys = false;
};
