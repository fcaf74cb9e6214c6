#include "operations/SrtFindReplaceExecuter.h"

#include "core/Errors.h"
#include "core/SideBySide.h"

#include <algorithm>

namespace {

// From this many records on a regular expression's replacements are worked out in two
// halves side by side.
constexpr int SideBySideRecords = 4000;

char16_t FoldAsciiLetter(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
}

bool EqualAt(QStringView text, qsizetype at, QStringView findText, bool foldAscii)
{
    if (!foldAscii)
        return text.sliced(at, findText.size()) == findText;
    for (qsizetype i = 0; i < findText.size(); ++i)
        if (FoldAsciiLetter(text[at + i].unicode()) != FoldAsciiLetter(findText[i].unicode()))
            return false;
    return true;
}

bool Contains(QStringView text, QStringView findText, bool foldAscii)
{
    if (!foldAscii)
        return text.contains(findText, Qt::CaseSensitive);
    for (qsizetype at = 0; at + findText.size() <= text.size(); ++at)
        if (EqualAt(text, at, findText, true))
            return true;
    return false;
}

// Whether the text matches in that mode; without case sensitivity only A to Z are folded.
// An empty search text never occurs, so it matches nothing.
bool TextMatches(QStringView text, QStringView findText, FindMode mode, bool foldAscii)
{
    if (findText.isEmpty() || text.size() < findText.size())
        return false;
    switch (mode) {
    case fdStartsWith: return EqualAt(text, 0, findText, foldAscii);
    case fdEndsWith: return EqualAt(text, text.size() - findText.size(), findText, foldAscii);
    case fdInclude:
    case fdRegExp: break;
    }
    return Contains(text, findText, foldAscii);
}

} // namespace

bool TFindReplaceExecuter::FindFirst() { return Search(stFirst); }
bool TFindReplaceExecuter::FindLast() { return Search(stLast); }
bool TFindReplaceExecuter::FindPrior() { return Search(stPrior); }
bool TFindReplaceExecuter::FindNext() { return Search(stNext); }
bool TFindReplaceExecuter::FindCurrentOrNext() { return Search(stCurrent); }

const TUserRegex &TFindReplaceExecuter::Regex()
{
    if (!FRegex)
        FRegex.emplace(FFindText, FCaseSensitive);
    if (!FRegex->IsValid())
        throw ECuemillError(FRegex->ErrorMessage());
    return *FRegex;
}

bool TFindReplaceExecuter::IsCurrentMatched()
{
    if (FMode == fdRegExp)
        return Regex().Matches(Table().Fields(SrtTable::FieldContent).Text());
    return TextMatches(Table().Fields(SrtTable::FieldContent).Text(), FFindText, FMode, !FCaseSensitive);
}

bool TFindReplaceExecuter::Search(TStart start)
{
    if (FMode == fdRegExp)
        return SearchByRegex(start);
    TSrtSubTitleDataTable &table = Table();
    TControlsDisabled controls(table);
    // Kept here rather than on the table's stack: only a failed search goes back to it.
    const int startRecNo = table.RecNo();
    const bool forward = IsForward(start);
    for (bool atRecord = MoveToStart(start); atRecord;) {
        if (IsCurrentMatched())
            return true;
        if (forward)
            table.Next();
        else
            table.Prior();
        atRecord = forward ? !table.Eof() : !table.Bof();
    }
    if (startRecNo >= 1 && startRecNo <= table.RecordCount())
        table.SetRecNo(startRecNo);
    return false;
}

bool TFindReplaceExecuter::IsForward(TStart start)
{
    return start == stFirst || start == stCurrent || start == stNext;
}

// The view's texts are matched in the search's order, off this thread when the run is
// watched; the cursor moves only to a record found, so a stopped run leaves it where it was.
bool TFindReplaceExecuter::SearchByRegex(TStart start)
{
    const TUserRegex &regex = Regex();   // an invalid expression fails before anything runs
    TSrtSubTitleDataTable &table = Table();
    const int count = table.RecordCount();
    const int first = FirstRecNoToTest(start);
    if (first < 1 || first > count)
        return false;
    const QStringList texts = TRegexRunLimit::ViewTexts(table);
    const int step = IsForward(start) ? 1 : -1;
    const TRegexRunLimit limit(FRunWatch ? TRegexRunLimit::NoBudget : FRegexBudgetMs, FRunWatch);
    const int last = step > 0 ? count : 1;
    int found = 0;
    bool stopped = false;
    RunWatched(FRunWatch, (last - first) * step + 1, [&] {
        for (int recNo = first;; recNo += step) {
            if (regex.Matches(texts[recNo - 1])) {
                found = recNo;
                return;
            }
            if (recNo == last)
                return;
            if (limit.Tick()) {
                stopped = true;
                return;
            }
        }
    });
    if (stopped)
        limit.Fail();
    if (found == 0)
        return false;
    table.SetRecNo(found);
    return true;
}

// The record a search tests first, as the cursor's moves would reach it: a step from the
// current record must land on another one.
int TFindReplaceExecuter::FirstRecNoToTest(TStart start)
{
    const TSrtSubTitleDataTable &table = Table();
    switch (start) {
    case stFirst: return 1;
    case stLast: return table.RecordCount();
    case stCurrent: return table.RecNo();
    case stNext: return table.RecNo() + 1;
    case stPrior: return table.RecNo() - 1;
    }
    return 0;
}

// Whether there is a record to test at the starting point. A First, Last or a stay lands on
// a record whenever the view has one, whatever Bof and Eof said before; a step must have
// moved.
bool TFindReplaceExecuter::MoveToStart(TStart start)
{
    TSrtSubTitleDataTable &table = Table();
    switch (start) {
    case stFirst:
        table.First();
        break;
    case stLast:
        table.Last();
        break;
    case stCurrent:
        break;
    case stNext:
        table.Next();
        return !table.Eof();
    case stPrior:
        table.Prior();
        return !table.Bof();
    }
    return table.RecNo() >= 1;
}

bool TFindReplaceExecuter::ReplaceInCurrent(const QString &replaceText)
{
    TSrtSubTitleDataTable &table = Table();
    const int visible = table.RecordCount();
    table.Edit();
    table.SetCurrentContent(ReplacedText(table.CurrentContent(), replaceText));
    table.Post();
    return table.RecordCount() == visible;
}

QString TFindReplaceExecuter::ReplacedText(const QString &text, const QString &replaceText)
{
    if (FMode == fdRegExp)
        return Regex().Replaced(text, replaceText);
    QString content = text;
    return content.replace(FFindText, replaceText, FCaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

bool TFindReplaceExecuter::FindAfterReplaced(bool stillInView, int changedRecNo)
{
    if (stillInView)
        return FindNext();
    // The records after the changed one moved up a number; the first of them now has its number.
    TSrtSubTitleDataTable &table = Table();
    if (changedRecNo > table.RecordCount())
        return false;
    table.SetRecNo(changedRecNo);
    return FindCurrentOrNext();
}

bool TFindReplaceExecuter::ReplaceCurrent(const QString &replaceText)
{
    if (FMode == fdRegExp)
        Regex();
    TSrtSubTitleDataTable &table = Table();
    TControlsDisabled controls(table);
    if (!IsCurrentMatched())
        return FindNext();
    const int changedRecNo = table.RecNo();
    const bool stillInView = ReplaceInCurrent(replaceText);
    if (stillInView && IsCurrentMatched())
        return true;
    try {
        FindAfterReplaced(stillInView, changedRecNo);
    } catch (const EStoppedRun &) {
        // A search for the next match that was stopped must not lose the replacement made:
        // the command still ends and is recorded, on the changed record.
    }
    return true;
}

// Every replacement is worked out first, one pass over the view; a run that is stopped, by
// its time limit or by the user, has changed nothing. The changes then go in as one, each record posted once.
bool TFindReplaceExecuter::ReplaceAll(const QString &replaceText)
{
    TSrtSubTitleDataTable &table = Table();
    const TListedReplacements replacements = ListReplacements(replaceText);
    if (replacements.RecNos.isEmpty())
        return false;
    TControlsDisabled controls(table);
    const int visible = table.RecordCount();
    const int lastRecNo = replacements.RecNos.constLast();
    table.SetRecNo(lastRecNo);
    const TBookmark last = table.GetBookmark();
    qsizetype next = 0;
    table.ChangeContents(replacements.RecNos, [&](const QString &) { return replacements.Texts[next++]; });
    // The cursor ends on the last record changed, as a walk from match to match would leave
    // it; when that one left a filtered view, on the record that took its number.
    if (!table.TryGotoBookmark(last) && table.RecordCount() > 0) {
        const int leftBefore = visible - table.RecordCount() - 1;
        table.SetRecNo(std::min(lastRecNo - leftBefore, table.RecordCount()));
    }
    return true;
}

TFindReplaceExecuter::TListedReplacements TFindReplaceExecuter::ListReplacements(const QString &replaceText)
{
    if (FMode == fdRegExp)
        return ListRegexReplacements(replaceText);
    TSrtSubTitleDataTable &table = Table();
    TListedReplacements listed;
    for (int recNo = 1; recNo <= table.RecordCount(); ++recNo) {
        const QString &text = table.ValueAt(recNo, SrtTable::FieldContent).Text();
        if (TextMatches(text, FFindText, FMode, !FCaseSensitive)) {
            listed.RecNos.append(recNo);
            listed.Texts.append(ReplacedText(text, replaceText));
        }
    }
    return listed;
}

// A large view is matched in two halves side by side, each with an expression of its own, so
// the two never share a matcher's state.
TFindReplaceExecuter::TListedReplacements TFindReplaceExecuter::ListRegexReplacements(const QString &replaceText)
{
    Regex();   // an invalid expression fails here, before any work
    const QStringList texts = TRegexRunLimit::ViewTexts(Table());
    const qsizetype count = texts.size();
    const TRegexRunLimit limit(FRunWatch ? TRegexRunLimit::NoBudget : FRegexBudgetMs, FRunWatch);
    const auto replaceRange = [&](qsizetype begin, qsizetype end, TListedReplacements &into) {
        const TUserRegex regex(FFindText, FCaseSensitive);
        QString replaced;
        for (qsizetype i = begin; i < end; ++i) {
            if (regex.ReplaceIn(texts[i], replaceText, replaced)) {
                into.RecNos.append(int(i) + 1);
                into.Texts.append(replaced);
            }
            if (limit.Tick() && i + 1 < end)
                return false;
        }
        return true;
    };
    const qsizetype middle = count >= SideBySideRecords ? count / 2 : count;
    TListedReplacements listed;
    TListedReplacements second;
    bool firstDone = false;
    bool secondDone = true;
    RunWatched(FRunWatch, count, [&] {
        if (middle < count)
            RunSideBySide([&] { secondDone = replaceRange(middle, count, second); },
                          [&] { firstDone = replaceRange(0, middle, listed); });
        else
            firstDone = replaceRange(0, count, listed);
    });
    if (!firstDone || !secondDone)
        limit.Fail();
    listed.RecNos.append(second.RecNos);
    listed.Texts.append(second.Texts);
    return listed;
}
