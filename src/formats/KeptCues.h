#pragma once

#include <QHash>
#include <QString>

#include <vector>

// One subtitle of a file as the file's format carries it, times in milliseconds and the
// text as the subtitle table holds it (lines joined by CR LF).
struct TCue {
    qint64 From = 0;
    qint64 To = 0;
    QString Text;
    bool operator==(const TCue &other) const = default;
};

// A subtitle as it was read, with what its format holds beyond the table's fields: an
// identifier, settings or attributes, and its payload exactly as the file had it.
struct TKeptCue {
    TCue Cue;
    QString Id;
    QString Settings;
    QString Raw;        // the payload as written in the file, for a text left unchanged
    QString Before;     // blocks of the file that stand before this subtitle (notes, comments)
};

// What a reader kept of each subtitle, found again for a subtitle of the table when it is
// written. The table keeps no trace of where a record came from, so a record is matched by
// its times and text, then by its times alone (its text was edited), then by its text alone
// (it was moved in time); each kept subtitle serves one record at most.
class TKeptCues {
public:
    void Clear();
    void Add(TKeptCue cue);
    // Room for that many subtitles, so that a long file's are not moved again and again.
    void Reserve(size_t count) { FCues.reserve(count); }
    int Count() const { return int(FCues.size()); }
    const TKeptCue &At(int index) const { return FCues[size_t(index)]; }
    // Whether the cues are those read, in the order read.
    bool Unchanged(const std::vector<TCue> &cues) const;

    // Starts a writing pass: every kept subtitle is free again.
    void StartMatching();
    // The kept subtitle for the cue, or null for a subtitle the file did not have.
    const TKeptCue *Match(const TCue &cue);

private:
    static QString TimesKey(const TCue &cue);
    void BuildIndex();
    const TKeptCue *Take(QHash<QString, QList<int>> &index, const QString &key);

    std::vector<TKeptCue> FCues;
    std::vector<bool> FUsed;
    QHash<QString, QList<int>> FByAll;
    QHash<QString, QList<int>> FByTimes;
    QHash<QString, QList<int>> FByText;
    bool FIndexed = false;
};
