#pragma once

#include "operations/ChinesePhraseTable.h"
#include "operations/OperationOptions.h"

#include <QHash>
#include <QString>
#include <QStringList>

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
    // What one run has converted already: the keys of the segmentation tables (a subtitle
    // file says the same words again and again, and a phrase converts the same wherever it
    // stands) and short pieces of text between ASCII characters (names, interjections, the
    // words of mixed Chinese and English lines). A piece is viewed in the text it came from,
    // which outlives the run. Long pieces are seldom repeated and are converted each time.
    struct TMemo {
        QHash<QString, QString> Phrases;
        QHash<QStringView, QString> Pieces;
    };
    QString Convert(QStringView text, TMemo &memo) const;
    QString ConvertPiece(QStringView piece, TMemo &memo) const;
    const QString &ConvertedPhrase(QStringView phrase, TMemo &memo) const;
    QString ConvertPhrase(QStringView phrase) const;
    bool KeysHoldAscii() const;

    TChinesePhraseGroup FSegmentation;
    std::vector<TChinesePhraseGroup> FChain;
    // No key of any table holds an ASCII character (OpenCC's tables hold none), so no key
    // reaches across one and a text converts piece by piece between them.
    bool FSplitAtAscii = false;
};
