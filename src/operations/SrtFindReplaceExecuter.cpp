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
        Regex();   // an invalid expression fails before the cursor moves
    TSrtSubTitleDataTable &table = Table();
    TControlsDisabled controls(table);
    // Kept here rather than on the table's stack: only a failed search goes back to it.
    const int startRecNo = table.RecNo();
    const bool forward = start == stFirst || start == stCurrent || start == stNext;
    const TRegexRunLimit limit(FRegexBudgetMs);
    for (bool atRecord = MoveToStart(start); atRecord;) {
        if (IsCurrentMatched())
            return true;
        if (FMode == fdRegExp && limit.IsSpent()) {
            table.SetRecNo(startRecNo);
            limit.Fail();
        }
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
    if (!stillInView || !IsCurrentMatched())
        FindAfterReplaced(stillInView, changedRecNo);
    return true;
}

// Every replacement is worked out first, one pass over the view; a run that the time limit
// stops has changed nothing. The changes then go in as one, each record posted once.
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
    TSrtSubTitleDataTable &table = Table();
    const int count = table.RecordCount();
    QStringList texts;
    texts.reserve(count);
    for (int recNo = 1; recNo <= count; ++recNo)
        texts.append(table.ValueAt(recNo, SrtTable::FieldContent).Text());
    const TRegexRunLimit limit(FRegexBudgetMs);
    const auto replaceRange = [&](qsizetype begin, qsizetype end, TListedReplacements &into) {
        const TUserRegex regex(FFindText, FCaseSensitive);
        QString replaced;
        for (qsizetype i = begin; i < end; ++i) {
            if (regex.ReplaceIn(texts[i], replaceText, replaced)) {
                into.RecNos.append(int(i) + 1);
                into.Texts.append(replaced);
            }
            if (limit.IsSpent())
                return false;
        }
        return true;
    };
    const qsizetype middle = count >= SideBySideRecords ? count / 2 : count;
    TListedReplacements listed;
    TListedReplacements second;
    bool firstDone = false;
    bool secondDone = true;
    if (middle < count)
        RunSideBySide([&] { secondDone = replaceRange(middle, count, second); },
                      [&] { firstDone = replaceRange(0, middle, listed); });
    else
        firstDone = replaceRange(0, count, listed);
    if (!firstDone || !secondDone)
        limit.Fail();
    listed.RecNos.append(second.RecNos);
    listed.Texts.append(second.Texts);
    return listed;
}
