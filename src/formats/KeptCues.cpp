/*
 * Holds the subtitles a reader kept, in read order, and hands them back to cues being written.
 * Three hashes map a key to the read positions that have it. Match builds the hashes on first use
 * after Add invalidates them. FUsed marks the subtitles already given out in the current pass, and
 * StartMatching clears it.
 */
#include "formats/KeptCues.h"

void TKeptCues::Clear()
{
    FCues.clear();
    FUsed.clear();
    FByAll.clear();
    FByTimes.clear();
    FByText.clear();
    FIndexed = false;
}

QString TKeptCues::TimesKey(const TCue &cue)
{
    // For example "1000 2500". The key holds no LF, so the LF in FByAll's key always marks where
    // the text begins.
    return QString::number(cue.From) + u' ' + QString::number(cue.To);
}

void TKeptCues::Add(TKeptCue cue)
{
    FCues.push_back(std::move(cue));
    FIndexed = false;
}

// Built on the first match only: reading and saving an unchanged file need no index.
void TKeptCues::BuildIndex()
{
    FByAll.clear();
    FByTimes.clear();
    FByText.clear();
    for (int index = 0; index < Count(); ++index) {
        const TCue &cue = FCues[size_t(index)].Cue;
        const QString times = TimesKey(cue);
        FByAll[times + u'\n' + cue.Text].append(index);
        FByTimes[times].append(index);
        FByText[cue.Text].append(index);
    }
    FIndexed = true;
}

bool TKeptCues::Unchanged(const std::vector<TCue> &cues) const
{
    if (cues.size() != FCues.size())
        return false;
    for (size_t i = 0; i < cues.size(); ++i) {
        if (!(cues[i] == FCues[i].Cue))
            return false;
    }
    return true;
}

void TKeptCues::StartMatching()
{
    FUsed.assign(FCues.size(), false);
}

const TKeptCue *TKeptCues::Take(QHash<QString, QList<int>> &index, const QString &key)
{
    const auto found = index.constFind(key);
    if (found == index.constEnd())
        return nullptr;
    // Positions are in read order, so equal kept subtitles are handed out in file order.
    for (int i : *found) {
        if (!FUsed[size_t(i)]) {
            FUsed[size_t(i)] = true;
            return &FCues[size_t(i)];
        }
    }
    return nullptr;
}

const TKeptCue *TKeptCues::Match(const TCue &cue)
{
    if (FCues.empty())
        return nullptr;
    if (!FIndexed)
        BuildIndex();
    // A Match without StartMatching, or after Add, starts with every kept subtitle free.
    if (FUsed.size() != FCues.size())
        FUsed.assign(FCues.size(), false);
    const QString times = TimesKey(cue);
    if (const TKeptCue *kept = Take(FByAll, times + u'\n' + cue.Text))
        return kept;
    if (const TKeptCue *kept = Take(FByTimes, times))
        return kept;
    return Take(FByText, cue.Text);
}
