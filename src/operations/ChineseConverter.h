#pragma once

#include "operations/ChinesePhraseTable.h"
#include "operations/OperationOptions.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <bitset>
#include <vector>

// Converts Chinese text between its simplified and traditional forms with OpenCC's phrase and
// character tables, giving exactly what OpenCC gives: the text is cut into phrases by the
// longest keys of the segmentation tables, then each phrase goes through every step of the
// chain, each step replacing the longest keys it knows within the phrase. OpenCC loads the
// configuration and the tables; the lookups are done here, on hashes, several times faster.
// One converter per direction is loaded on first use and kept for the program's life.
// Converting is safe from several threads at once.
class TChineseConverter {
public:
    // Throws ECuemillError when OpenCC or its tables cannot be loaded.
    static const TChineseConverter &For(TChineseConversion conversion);

    QString Convert(QStringView text) const;
    // The same as converting each text, spread over the machine's cores.
    QStringList ConvertAll(const QStringList &texts) const;

private:
    explicit TChineseConverter(TChineseConversion conversion);
    void ConvertRange(const QStringList &texts, qsizetype begin, qsizetype end, std::vector<QString> &converted) const;
    // What one run keeps between its texts: the segmentation keys it has converted (a subtitle
    // file says the same words again and again, and a key converts the same wherever it
    // stands), viewed in the texts they came from, which outlive the run; and two buffers the
    // steps of the chain write into in turn, so that converting allocates almost nothing.
    struct TRun {
        QHash<QStringView, QString> Phrases;
        QString Steps[2];
    };
    void ConvertInto(QStringView text, TRun &run, QString &out) const;
    void ConvertPieceInto(QStringView piece, TRun &run, QString &out) const;
    void ConvertKeyInto(QStringView key, TRun &run, QString &out) const;
    void ConvertPhraseInto(QStringView phrase, TRun &run, QString &out) const;

    void NoteAsciiInKeys(const TChinesePhraseGroup &group);
    bool IsPieceBoundary(QChar c) const { return c.unicode() < 0x80 && !FAsciiInKeys.test(c.unicode()); }

    TChinesePhraseGroup FSegmentation;
    std::vector<TChinesePhraseGroup> FChain;
    // The ASCII characters that some key of some table holds (Taiwan's phrases have "SQL注入").
    // No key reaches across any other ASCII character: those are copied as they are, and the
    // text between them converts piece by piece, without a probe of every table for each
    // letter of a Latin word.
    std::bitset<0x80> FAsciiInKeys;
};
