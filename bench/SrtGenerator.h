#pragma once

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

// One subtitle as generated; Text joins its lines with CR LF, as the table stores content.
struct TGeneratedSubtitle {
    int No = 0;
    int StartMs = 0;
    int EndMs = 0;
    QString Text;
};

// Builds the benchmark's SRT files: the same count gives the same bytes on every machine.
class TSrtGenerator {
public:
    explicit TSrtGenerator(int count);

    // In file order: a few neighbours are swapped, so this is not quite time order.
    const std::vector<TGeneratedSubtitle> &Subtitles() const { return FSubtitles; }
    const TGeneratedSubtitle &ByNo(int no) const;

    // The file as generated, UTF-8 with a byte order mark.
    QByteArray Utf8WithBom() const;
    // The same records in GB18030 without a byte order mark, as a legacy Chinese file.
    QByteArray Gb18030() const;
    // What a correct writer produces after reading Utf8WithBom(): records in time order.
    QByteArray SortedUtf8WithBom() const;

    void WriteUtf8WithBom(const QString &fileName) const;
    void WriteGb18030(const QString &fileName) const;

    static QString SrtTime(int ms);
    static void WriteBytes(const QString &fileName, const QByteArray &bytes);

private:
    QString Text(bool timeOrder) const;
    void SetTimes(const std::vector<std::pair<qint64, qint64>> &times);

    std::vector<TGeneratedSubtitle> FSubtitles;
    std::vector<int> FIndexByNo;
};
