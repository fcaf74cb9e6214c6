/*
 * Tests TFilterExecuter, which sets a LIKE or REGEXP filter on the table's content so that only
 * matching records stay in view, and TFindReplaceExecuter, which moves the cursor between matching
 * records and replaces text in them. Both work on the filtered view, whose record numbers are
 * positions within it. The tests check the cursor, the texts and the filter afterwards, often with
 * VerifyBalanced too. Regular expression runs have a time budget set by SetRegexBudgetMs and can
 * be watched and cancelled through a TRunWatch. A run that stops throws ECuemillError or
 * ECancelledRun and leaves records, cursor and filter as they were; only a replacement made before
 * a cancelled search stays.
 */
#include "SrtFixture.h"
#include "TestMain.h"
#include "operations/SrtFilterExecuter.h"
#include "operations/SrtFindReplaceExecuter.h"
#include "operations/RunWatch.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Records one second apart with the given texts, numbered from 1, cursor on the first.
void FillTexts(TSrtSubTitleDataTable &table, const QStringList &texts)
{
    // Formats milliseconds since midnight as HH:mm:ss,zzz, so 2500 gives 00:00:02,500.
    const auto timeText = [](int ms) { return QTime::fromMSecsSinceStartOfDay(ms).toString(u"HH:mm:ss,zzz"); };
    QList<TSrtRow> rows;
    for (int i = 0; i < texts.size(); ++i)
        rows.append({i + 1, timeText((i + 1) * 1000), timeText((i + 1) * 1000 + 500), texts[i]});
    FillSrt(table, rows);
}

// Runs one filter with the given options; a later call replaces the earlier filter instead of
// adding to it.
void Filter(TSrtSubTitleDataTable &table, FilterMode mode, bool caseSensitive, const QString &text)
{
    TFilterExecuter executer(&table);
    executer.SetMode(mode);
    executer.SetCaseSensitive(caseSensitive);
    executer.SetFindText(text);
    executer.FilterSubTitle();
}

// A find and replace operation on the table with its parameters set.
class TFinder : public TFindReplaceExecuter {
public:
    // The defaults give a case-insensitive include search, which most tests use.
    TFinder(TSrtSubTitleDataTable &table, const QString &findText, FindMode mode = fdInclude,
            bool caseSensitive = false)
        : TFindReplaceExecuter(&table)
    {
        SetMode(mode);
        SetCaseSensitive(caseSensitive);
        SetFindText(findText);
    }
};

// Names the find method that RunFind calls, so data rows can choose it.
enum TFind { fFirst, fLast, fNext, fPrior, fCurrentOrNext };

bool RunFind(TFindReplaceExecuter &executer, TFind find)
{
    switch (find) {
    case fFirst: return executer.FindFirst();
    case fLast: return executer.FindLast();
    case fNext: return executer.FindNext();
    case fPrior: return executer.FindPrior();
    case fCurrentOrNext: return executer.FindCurrentOrNext();
    }
    // Reached only by a value outside the five named ones.
    return false;
}

// Cancels the run it watches as soon as the run has started, as a user's click would.
class TCancellingWatch : public TRunWatch {
protected:
    void Await(std::future<void> &finished) override
    {
        Cancel();
        // Blocking on the future keeps the test from reading the table before the cancelled run
        // has ended.
        finished.wait();
    }
};

// Each record takes the matcher to its bound, so the run lasts long enough to be cancelled.
const QString RunawayPattern = QStringLiteral("^(\\w|\\w\\w|\\s)+$");

// The texts are chosen so that case, single quotes, underscore, backslash, percent and double
// quotes each decide the result of some filter row.
const QStringList FilterTexts = {"AB start", "Ab two", "ab three", "xab", "it's here", "its",
                                 "a_b", "axb", "a\\b", "100% sure", "1000", "say \"hi\""};

} // namespace

Q_DECLARE_METATYPE(FilterMode)
Q_DECLARE_METATYPE(FindMode)
Q_DECLARE_METATYPE(TFind)

class TestFindReplace : public QObject {
    Q_OBJECT

private slots:
    void filterExpression_data();
    void filterExpression();
    void filterShowsMatchingRecords_data();
    void filterShowsMatchingRecords();
    void newFilterReplacesOldAndViewIsRenumbered();

    void matchTest_data();
    void matchTest();
    void findMovesOrStays_data();
    void findMovesOrStays();
    void findCurrentOrNextTestsRecordReachedByLast();
    void findOnEmptyTableFails();
    void findSeesOnlyFilteredRecords();

    void replaceCurrent_data();
    void replaceCurrent();
    void replaceFoldsFullUnicodeInMatchingRecords();
    void replaceAllVisitsEveryRecordOnce();
    void replaceAllWithoutMatchChangesNothing();
    void replaceUnderFilterOfTheSearchText();
    void replaceAllSeesOnlyFilteredRecords();
    void regexReplaceAllExpandsGroups();
    void regexReplaceAllOfEmptyMatchesEnds();
    void regexReplaceAllOfALargeViewChangesEveryMatch();
    void invalidRegexFailsBeforeAnythingMoves();
    void runawayRegexOverManyRecordsEnds();
    void regexRunOverItsTimeStopsBeforeChangingAnything();
    void cancelledRegexRunChangesNothing_data();
    void cancelledRegexRunChangesNothing();
    void watchedRegexRunHasNoTimeLimitButFilterKeepsIt();
};

void TestFindReplace::filterExpression_data()
{
    QTest::addColumn<FilterMode>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Single quotes are doubled inside the quoted literal, and include mode wraps the text in %.
    QTest::newRow("include, quote doubled") << fmInclude << "it's" << "content LIKE '%it''s%'";
    QTest::newRow("starts with") << fmStartsWith << "ab" << "content LIKE 'ab%'";
    // Each of the two quotes is doubled, giving four, after the leading % and before the closing
    // quote.
    QTest::newRow("ends with, quotes only") << fmEndsWith << "''" << "content LIKE '%'''''";
    // The % of the search text is kept as it is, so it acts as a wildcard, as the rows of
    // filterShowsMatchingRecords show.
    QTest::newRow("percent kept") << fmInclude << "5%" << "content LIKE '%5%%'";
    // Regular expression mode uses REGEXP, doubles quotes the same way, and leaves the backslash
    // and % as written.
    QTest::newRow("regular expression") << fmRegExp << "it's\\d%" << "content REGEXP 'it''s\\d%'";
}

void TestFindReplace::filterExpression()
{
    QFETCH(FilterMode, mode);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    TSrtSubTitleDataTable table;
    Filter(table, mode, true, text);
    QCOMPARE(table.Filter(), expected);
    QVERIFY(table.Filtered());
}

void TestFindReplace::filterShowsMatchingRecords_data()
{
    QTest::addColumn<FilterMode>("mode");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("starts with, any case") << fmStartsWith << false << "ab"
                                           << QStringList{"AB start", "Ab two", "ab three"};
    QTest::newRow("starts with, case kept") << fmStartsWith << true << "ab" << QStringList{"ab three"};
    QTest::newRow("ends with") << fmEndsWith << false << "AB" << QStringList{"xab"};
    QTest::newRow("quote is data") << fmInclude << true << "it's" << QStringList{"it's here"};
    // No text ends with a quote, so the view is empty.
    QTest::newRow("lone quote") << fmEndsWith << true << "'" << QStringList{};
    QTest::newRow("double quotes are data") << fmInclude << true << "\"hi\"" << QStringList{"say \"hi\""};
    // Only a_b matches, not axb, so _ does not act as a one-character wildcard.
    QTest::newRow("underscore is literal") << fmInclude << true << "a_b" << QStringList{"a_b"};
    QTest::newRow("backslash is literal") << fmInclude << true << "a\\b" << QStringList{"a\\b"};
    // With starts-with the filter becomes LIKE '1%0%': a 1, then anything, then a 0, then
    // anything. Both 100% sure and 1000 fit that.
    QTest::newRow("percent is a wildcard") << fmStartsWith << true << "1%0" << QStringList{"100% sure", "1000"};
    // A lone % becomes '%%%' and matches every text.
    QTest::newRow("percent alone") << fmInclude << true << "%" << FilterTexts;
    // Case folding admits AB start and Ab two, while the ^ anchor rules out xab.
    QTest::newRow("regex, any case") << fmRegExp << false << "^ab\\b" << QStringList{"AB start", "Ab two", "ab three"};
    QTest::newRow("regex, case kept") << fmRegExp << true << "^ab\\b" << QStringList{"ab three"};
    // In regular expression mode, % is an ordinary character.
    QTest::newRow("regex, percent literal") << fmRegExp << true << "\\d%" << QStringList{"100% sure"};
    QTest::newRow("regex, quote") << fmRegExp << true << "'s\\b" << QStringList{"it's here"};
}

void TestFindReplace::filterShowsMatchingRecords()
{
    QFETCH(FilterMode, mode);
    QFETCH(bool, caseSensitive);
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    TSrtSubTitleDataTable table;
    FillTexts(table, FilterTexts);
    Filter(table, mode, caseSensitive, text);
    QCOMPARE(SrtTexts(table), expected);
    VerifyBalanced(table);
}

void TestFindReplace::newFilterReplacesOldAndViewIsRenumbered()
{
    TSrtSubTitleDataTable table;
    FillTexts(table, FilterTexts);
    Filter(table, fmInclude, true, "ab");
    QCOMPARE(SrtTexts(table), QStringList({"ab three", "xab"}));
    QSignalSpy changes(&table, &TDataTable::DataChanged);
    // A case-insensitive filter after a case-sensitive one: options and text both change.
    Filter(table, fmStartsWith, false, "AB");
    // Swapping one filter for another raises a single DataChanged.
    QCOMPARE(changes.count(), 1);
    QCOMPARE(SrtTexts(table), QStringList({"AB start", "Ab two", "ab three"}));
    // The view is numbered again from 1.
    QCOMPARE(table.GetAllRecNos(), TRecNoList({1, 2, 3}));
    QCOMPARE(table.FilterOptions(), TFilterOptions(TFilterOption::foCaseInsensitive));
    Filter(table, fmStartsWith, true, "AB");
    // A case-sensitive filter clears the options.
    QCOMPARE(table.FilterOptions(), TFilterOptions());
    QCOMPARE(SrtTexts(table), QStringList({"AB start"}));
}

void TestFindReplace::matchTest_data()
{
    QTest::addColumn<FindMode>("mode");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<QString>("findText");
    QTest::addColumn<QString>("content");
    QTest::addColumn<bool>("matches");
    // Ends-with tests only the end, so the ab at the start of abcab does not matter.
    QTest::newRow("ends: twice in text") << fdEndsWith << true << "ab" << "abcab" << true;
    QTest::newRow("ends: whole text") << fdEndsWith << true << "ab" << "ab" << true;
    QTest::newRow("ends: shorter text") << fdEndsWith << true << "ab" << "b" << false;
    QTest::newRow("ends: elsewhere") << fdEndsWith << true << "ab" << "xa" << false;
    // Empty content never matches a non-empty search text.
    QTest::newRow("ends: empty content") << fdEndsWith << true << "a" << "" << false;
    QTest::newRow("ends: any case") << fdEndsWith << false << "AB" << "xab" << true;
    QTest::newRow("starts: not first") << fdStartsWith << true << "ab" << "xab" << false;
    QTest::newRow("starts: any case") << fdStartsWith << false << "AB" << "abc" << true;
    QTest::newRow("include: any case") << fdInclude << false << "abc" << "xABCx" << true;
    QTest::newRow("include: case kept") << fdInclude << true << "abc" << "xABCx" << false;
    // Plain matching folds only A to Z, so é misses É; the regular expression row below does fold
    // it.
    QTest::newRow("include: only A-Z fold") << fdInclude << false << QString::fromUtf8("é")
                                            << QString::fromUtf8("É") << false;
    // In a find, % is literal, unlike in a filter.
    QTest::newRow("include: no wildcard") << fdInclude << false << "a%" << "abc" << false;
    QTest::newRow("include: percent literal") << fdInclude << false << "a%" << "xa%" << true;
    // A search text may span the CR LF inside a record.
    QTest::newRow("include: line break") << fdInclude << true << "a\r\nb" << "xa\r\nb" << true;
    QTest::newRow("regex: Han") << fdRegExp << true << "^\\p{Han}{2}$" << "中文" << true;
    QTest::newRow("regex: Han, not Latin") << fdRegExp << true << "\\p{Han}" << "abc" << false;
    // ^ and $ match at each line of a record.
    QTest::newRow("regex: per line") << fdRegExp << true << "^c$" << "ab\r\nc" << true;
    QTest::newRow("regex: any case beyond A-Z") << fdRegExp << false << "é" << "É" << true;
    QTest::newRow("regex: group") << fdRegExp << true << "(ab)\\1" << "xabab" << true;
    // An empty search text matches nothing in any mode.
    for (FindMode mode : {fdInclude, fdStartsWith, fdEndsWith, fdRegExp})
        QTest::addRow("empty search text, mode %d", int(mode)) << mode << false << "" << "abc" << false;
}

void TestFindReplace::matchTest()
{
    QFETCH(FindMode, mode);
    QFETCH(bool, caseSensitive);
    QFETCH(QString, findText);
    QFETCH(QString, content);
    QFETCH(bool, matches);
    TSrtSubTitleDataTable table;
    FillTexts(table, {content});
    TFinder executer(table, findText, mode, caseSensitive);
    QCOMPARE(executer.FindFirst(), matches);
    // With a single record, FindCurrentOrNext must agree with FindFirst.
    QCOMPARE(executer.FindCurrentOrNext(), matches);
}

void TestFindReplace::findMovesOrStays_data()
{
    QTest::addColumn<TFind>("find");
    QTest::addColumn<QString>("findText");
    QTest::addColumn<int>("startRecNo");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("endRecNo");
    // Texts: one, two x, three, four x, five.
    QTest::newRow("first") << fFirst << "x" << 5 << true << 2;
    QTest::newRow("last") << fLast << "x" << 1 << true << 4;
    QTest::newRow("next") << fNext << "x" << 2 << true << 4;
    // There is no match after record 4, so the call gives false and the cursor stays.
    QTest::newRow("next past the last match") << fNext << "x" << 4 << false << 4;
    QTest::newRow("next on the last record") << fNext << "five" << 5 << false << 5;
    // Next begins after the current record, so the current record's own match does not count.
    QTest::newRow("next skips the start") << fNext << "two" << 2 << false << 2;
    QTest::newRow("prior") << fPrior << "x" << 5 << true << 4;
    // From record 4 the search skips that record and lands on record 2.
    QTest::newRow("prior skips the start") << fPrior << "x" << 4 << true << 2;
    QTest::newRow("prior on the first record") << fPrior << "one" << 1 << false << 1;
    QTest::newRow("current matches") << fCurrentOrNext << "x" << 2 << true << 2;
    QTest::newRow("current or next") << fCurrentOrNext << "x" << 3 << true << 4;
    // Without a match the cursor stays on record 3 in both directions.
    QTest::newRow("first without match") << fFirst << "y" << 3 << false << 3;
    QTest::newRow("last without match") << fLast << "y" << 3 << false << 3;
}

void TestFindReplace::findMovesOrStays()
{
    QFETCH(TFind, find);
    QFETCH(QString, findText);
    QFETCH(int, startRecNo);
    QFETCH(bool, found);
    QFETCH(int, endRecNo);
    // A regular expression is matched off the walk of the cursor; it must land where the walk does.
    for (FindMode mode : {fdInclude, fdRegExp}) {
        TSrtSubTitleDataTable table;
        FillTexts(table, {"one", "two x", "three", "four x", "five"});
        table.SetRecNo(startRecNo);
        TFinder executer(table, findText, mode);
        QCOMPARE(RunFind(executer, find), found);
        QCOMPARE(table.RecNo(), endRecNo);
        VerifyBalanced(table);
    }
}

void TestFindReplace::findCurrentOrNextTestsRecordReachedByLast()
{
    // Last leaves Eof set; the record under the cursor is still there to be tested.
    for (FindMode mode : {fdInclude, fdRegExp}) {
        TSrtSubTitleDataTable table;
        FillTexts(table, {"a", "b"});
        table.Last();
        QVERIFY(table.Eof());
        TFinder executer(table, "b", mode);
        QVERIFY(executer.FindCurrentOrNext());
        QCOMPARE(table.RecNo(), 2);
    }
}

void TestFindReplace::findOnEmptyTableFails()
{
    TSrtSubTitleDataTable table;
    TFinder executer(table, "a");
    // On an empty table every find and both replacements fail, and no record is added.
    for (TFind find : {fFirst, fLast, fNext, fPrior, fCurrentOrNext})
        QVERIFY(!RunFind(executer, find));
    QVERIFY(!executer.ReplaceAll("b"));
    QVERIFY(!executer.ReplaceCurrent("b"));
    QCOMPARE(table.RecordCount(), 0);
    VerifyBalanced(table);
}

void TestFindReplace::findSeesOnlyFilteredRecords()
{
    TSrtSubTitleDataTable table;
    FillTexts(table, {"x one", "y two", "x three", "y four x"});
    Filter(table, fmStartsWith, true, "y");
    TFinder executer(table, "x");
    QVERIFY(executer.FindFirst());
    QCOMPARE(table.RecNo(), 2);   // "y four x", second of the view
    // x one comes before y four x in the full table but lies outside the view, so FindPrior finds
    // nothing and the cursor stays.
    QVERIFY(!executer.FindPrior());
    QCOMPARE(table.CurrentContent(), QStringLiteral("y four x"));
}

void TestFindReplace::replaceCurrent_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("startRecNo");
    QTest::addColumn<FindMode>("mode");
    QTest::addColumn<QString>("findText");
    QTest::addColumn<QString>("replaceText");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("endRecNo");
    // Every occurrence in the current record is replaced, so banana gives baanaanaa. The record
    // still matches a, so the cursor stays.
    QTest::newRow("still matches, stays") << QStringList{"banana", "a"} << 1 << fdInclude << "a" << "aa" << true
                                          << QStringList{"baanaanaa", "a"} << 1;
    // After the replacement the cursor moves to the next match, record 4, past b and c.
    QTest::newRow("moves to next match") << QStringList{"xa", "b", "c", "x"} << 1 << fdInclude << "x" << "y"
                                         << true << QStringList{"ya", "b", "c", "x"} << 4;
    // There is no later match, so the call gives true for the replacement and the cursor stays on
    // 1.
    QTest::newRow("no further match, stays") << QStringList{"xa", "b", "c"} << 1 << fdInclude << "x" << "y"
                                             << true << QStringList{"ya", "b", "c"} << 1;
    // The current record does not match, so nothing is replaced. The cursor moves to the next
    // match, record 2, and the call returns true.
    QTest::newRow("current does not match") << QStringList{"b", "xa", "x"} << 1 << fdInclude << "x" << "y"
                                            << true << QStringList{"b", "xa", "x"} << 2;
    QTest::newRow("no match at all") << QStringList{"b", "c"} << 1 << fdInclude << "x" << "y" << false
                                     << QStringList{"b", "c"} << 1;
    // Starts-with selects the record, and then every a in it is replaced, the last one too.
    QTest::newRow("starts with replaces all occurrences") << QStringList{"aba"} << 1 << fdStartsWith << "a" << "x"
                                                          << true << QStringList{"xbx"} << 1;
    // Record 2 does not end with a and no later record does, so nothing changes and the result is
    // false, although record 1 would match.
    QTest::newRow("ends with selects the record") << QStringList{"aba", "ab"} << 2 << fdEndsWith << "a" << "x"
                                                  << false << QStringList{"aba", "ab"} << 2;
    // Under case folding both Xa and xA are replaced.
    QTest::newRow("case folded") << QStringList{"Xa xA"} << 1 << fdInclude << "xa" << "-" << true
                                 << QStringList{"- -"} << 1;
}

void TestFindReplace::replaceCurrent()
{
    QFETCH(QStringList, texts);
    QFETCH(int, startRecNo);
    QFETCH(FindMode, mode);
    QFETCH(QString, findText);
    QFETCH(QString, replaceText);
    QFETCH(bool, result);
    QFETCH(QStringList, expected);
    QFETCH(int, endRecNo);
    TSrtSubTitleDataTable table;
    FillTexts(table, texts);
    table.SetRecNo(startRecNo);
    TFinder executer(table, findText, mode);
    QCOMPARE(executer.ReplaceCurrent(replaceText), result);
    QCOMPARE(SrtTexts(table), expected);
    QCOMPARE(table.RecNo(), endRecNo);
    VerifyBalanced(table);
}

void TestFindReplace::replaceFoldsFullUnicodeInMatchingRecords()
{
    // The record is chosen by folding A to Z only; inside it, É and é are the same letter.
    TSrtSubTitleDataTable table;
    FillTexts(table, {QString::fromUtf8("É only"), QString::fromUtf8("é and É")});
    TFinder executer(table, QString::fromUtf8("é"));
    // Record 1 is not selected, so its É stays; in record 2 both é and É become e.
    QVERIFY(executer.ReplaceAll("e"));
    QCOMPARE(SrtTexts(table), QStringList({QString::fromUtf8("É only"), "e and e"}));

    TFinder sensitive(table, "E", fdInclude, true);
    table.SetRecNo(1);
    // A case-sensitive E does not match É, so record 1 is left as it is and the call gives false.
    QVERIFY(!sensitive.ReplaceCurrent("x"));
    QCOMPARE(SrtTexts(table), QStringList({QString::fromUtf8("É only"), "e and e"}));
}

void TestFindReplace::replaceAllVisitsEveryRecordOnce()
{
    TSrtSubTitleDataTable table;
    FillTexts(table, {"a", "b", "ba"});
    int posts = 0;
    table.SetAfterPost([&](TDataTable &) { ++posts; });
    QSignalSpy changes(&table, &TDataTable::DataChanged);
    // aa still contains a, but each record is changed once. Records 1 and 3 are posted with one
    // DataChanged between them, and the cursor ends on record 3, the last one changed.
    TFinder executer(table, "a");
    QVERIFY(executer.ReplaceAll("aa"));
    QCOMPARE(SrtTexts(table), QStringList({"aa", "b", "baa"}));
    QCOMPARE(posts, 2);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(table.RecNo(), 3);
    VerifyBalanced(table);
}

void TestFindReplace::replaceAllWithoutMatchChangesNothing()
{
    TSrtSubTitleDataTable table;
    FillTexts(table, {"a", "b", "c"});
    table.SetRecNo(2);
    int posts = 0;
    table.SetAfterPost([&](TDataTable &) { ++posts; });
    TFinder executer(table, "x");
    QVERIFY(!executer.ReplaceAll("y"));
    // Nothing is posted, and the cursor stays where it was.
    QCOMPARE(posts, 0);
    QCOMPARE(SrtTexts(table), QStringList({"a", "b", "c"}));
    QCOMPARE(table.RecNo(), 2);
    VerifyBalanced(table);
}

void TestFindReplace::replaceUnderFilterOfTheSearchText()
{
    // Filtered on the search text, each changed record leaves the view and the next one moves
    // up into its number: the walk must still reach it.
    TSrtSubTitleDataTable table;
    FillTexts(table, {"x1", "y", "x2", "x3", "yx"});
    Filter(table, fmInclude, true, "x");
    TFinder executer(table, "x");
    QVERIFY(executer.ReplaceAll("z"));
    // Every record in the view contained x and now has z instead, so the view is empty.
    QCOMPARE(table.RecordCount(), 0);
    table.ClearFilter();
    QCOMPARE(SrtTexts(table), QStringList({"z1", "y", "z2", "z3", "yz"}));

    TSrtSubTitleDataTable current;
    FillTexts(current, {"x1", "y", "x2", "x3"});
    Filter(current, fmInclude, true, "x");
    TFinder one(current, "x");
    // z1 leaves the view of x1, x2 and x3, and the cursor lands on x2, which is now first in the
    // view.
    QVERIFY(one.ReplaceCurrent("z"));
    QCOMPARE(current.CurrentContent(), QStringLiteral("x2"));   // the next match
    current.SetRecNo(2);
    // Position 2 is now x3; once it is replaced it leaves the view too, and only x2 remains.
    QVERIFY(one.ReplaceCurrent("z"));   // the last of the view
    QCOMPARE(SrtTexts(current), QStringList({"x2"}));
    VerifyBalanced(current);
}

void TestFindReplace::replaceAllSeesOnlyFilteredRecords()
{
    TSrtSubTitleDataTable table;
    FillTexts(table, {"x1", "x2", "y1"});
    Filter(table, fmEndsWith, true, "1");
    // The view holds x1 and y1, and the case-insensitive X matches only x1. x2 lies outside the
    // view and keeps its text.
    TFinder executer(table, "X", fdInclude, false);
    QVERIFY(executer.ReplaceAll("z"));
    QCOMPARE(SrtTexts(table), QStringList({"z1", "y1"}));
    table.ClearFilter();
    QCOMPARE(SrtTexts(table), QStringList({"z1", "x2", "y1"}));
}

void TestFindReplace::regexReplaceAllExpandsGroups()
{
    TSrtSubTitleDataTable table;
    FillTexts(table, {"12:34", "none", "第1集\r\n5:6"});
    TFinder executer(table, "(\\d+):(\\d+)", fdRegExp);
    // Both $2 and \1 name a group, so 12:34 becomes 34:12. In record 3 only the second line has a
    // colon, so 5:6 becomes 6:5 and the first line stays as it is.
    QVERIFY(executer.ReplaceAll("$2:\\1"));
    QCOMPARE(SrtTexts(table), QStringList({"34:12", "none", "第1集\r\n6:5"}));
    QCOMPARE(table.RecNo(), 3);
}

// A pattern that matches the empty text matches every record, the empty one too; each is
// visited once and the walk ends.
void TestFindReplace::regexReplaceAllOfEmptyMatchesEnds()
{
    TSrtSubTitleDataTable table;
    FillTexts(table, {"ab", "", "c"});
    int posts = 0;
    table.SetAfterPost([&](TDataTable &) { ++posts; });
    TFinder executer(table, "x*", fdRegExp);
    QVERIFY(executer.ReplaceAll("-"));
    // x* matches the empty text before each character and at the end, so ab gives -a-b-, the empty
    // text gives -, and c gives -c-.
    QCOMPARE(SrtTexts(table), QStringList({"-a-b-", "-", "-c-"}));
    QCOMPARE(posts, 3);
    VerifyBalanced(table);
}

// A large view is matched in two halves at once; the changes and the cursor are those of
// one walk from the first record to the last.
void TestFindReplace::regexReplaceAllOfALargeViewChangesEveryMatch()
{
    QStringList texts;
    QStringList expected;
    for (int i = 0; i < 5001; ++i) {
        // Every third index from 0 to 4998, 1667 records in all, holds a digit after a. The second
        // a, which has no digit after it, stays, and so do the b records.
        texts << (i % 3 == 0 ? QStringLiteral("a%1 a").arg(i % 10) : QStringLiteral("b%1").arg(i));
        expected << (i % 3 == 0 ? QStringLiteral("[%1] a").arg(i % 10) : texts.constLast());
    }
    // A last record without a match, so the cursor must end on record 4999, the last one changed,
    // and not on record 5002.
    texts << QStringLiteral("none");
    expected << QStringLiteral("none");
    QList<TSrtRow> rows;
    for (int i = 0; i < texts.size(); ++i) {
        // The time comes from the index in seconds, so 3725 gives 01:02:05,000; start and end are
        // the same.
        const QString time = QStringLiteral("%1:%2:%3,000").arg(i / 3600, 2, 10, QLatin1Char('0'))
                                 .arg(i / 60 % 60, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0'));
        rows.append({i + 1, time, time, texts[i]});
    }
    TSrtSubTitleDataTable table;
    FillSrt(table, rows);
    int posts = 0;
    table.SetAfterPost([&](TDataTable &) { ++posts; });
    TFinder executer(table, "a(\\d)", fdRegExp);
    QVERIFY(executer.ReplaceAll("[$1]"));
    QCOMPARE(SrtTexts(table), expected);
    QCOMPARE(posts, 1667);
    QCOMPARE(table.RecNo(), 4999);
    VerifyBalanced(table);
}

void TestFindReplace::invalidRegexFailsBeforeAnythingMoves()
{
    TSrtSubTitleDataTable table;
    FillTexts(table, {"a(", "b(", "c("});
    // A plain include filter on ( is valid and keeps all three records.
    Filter(table, fmInclude, true, "(");
    table.SetRecNo(2);
    TFinder finder(table, "(", fdRegExp);
    // ( alone is not a valid regular expression, so each call must throw before the cursor moves
    // or any text changes.
    QVERIFY_THROWS_EXCEPTION(ECuemillError, finder.FindNext());
    QVERIFY_THROWS_EXCEPTION(ECuemillError, finder.ReplaceAll("x"));
    QVERIFY_THROWS_EXCEPTION(ECuemillError, finder.ReplaceCurrent("x"));
    QCOMPARE(table.RecNo(), 2);
    QCOMPARE(SrtTexts(table), QStringList({"a(", "b(", "c("}));
    try {
        Filter(table, fmRegExp, true, "a(");
        QFAIL("an invalid expression was accepted");
    } catch (const ECuemillError &error) {
        // The message must contain the expected text that tells where the expression fails.
        QVERIFY(error.Message().contains(QStringLiteral("第 3 个字符")));
    }
    // The failed filter leaves the earlier include filter and its three records in place.
    QCOMPARE(table.Filter(), QStringLiteral("content LIKE '%(%'"));
    QCOMPARE(table.RecordCount(), 3);
    VerifyBalanced(table);
}

// Each record's match gives up after a bounded amount of work; unbounded, the first record
// alone would take years. The records that need little work still match.
void TestFindReplace::runawayRegexOverManyRecordsEnds()
{
    // 50 records of 60 a followed by b, where ^(a|aa)+$ can fail only after heavy backtracking,
    // then one aa that matches.
    QStringList texts(50, QString(60, u'a') + u'b');
    texts.append(QStringLiteral("aa"));
    TSrtSubTitleDataTable table;
    FillTexts(table, texts);
    TFinder finder(table, "^(a|aa)+$", fdRegExp);
    QVERIFY(finder.FindFirst());
    // The records cut off by the bound count as not matching, so the search reaches record 51.
    QCOMPARE(table.RecNo(), 51);
    Filter(table, fmRegExp, true, "^(a|aa)+$");
    QCOMPARE(SrtTexts(table), QStringList{"aa"});
}

// Every record runs into the bound of its match; a run that has spent its time stops with the
// user's message and leaves the records, the cursor and the filter as they were.
void TestFindReplace::regexRunOverItsTimeStopsBeforeChangingAnything()
{
    // 55 records of 80 a followed by !, none of which the pattern below matches.
    const QStringList texts(55, QString(80, u'a') + u'!');
    TSrtSubTitleDataTable table;
    FillTexts(table, texts);
    Filter(table, fmInclude, true, "a");
    table.SetRecNo(3);
    const QString pattern = QStringLiteral("^(\\w|\\w\\w|\\s)+$");
    const auto verifyStopped = [&](const ECuemillError &error) {
        QVERIFY(error.Message().contains(QStringLiteral("已停止")));
        QCOMPARE(table.RecNo(), 3);
        QCOMPARE(SrtTexts(table), texts);
        QCOMPARE(table.Filter(), QStringLiteral("content LIKE '%a%'"));
        VerifyBalanced(table);
    };
    for (int run = 0; run < 3; ++run) {
        try {
            TFinder finder(table, pattern, fdRegExp);
            // With a budget of 0 ms, each of the three runs (find next, replace all and a regular
            // expression filter) must stop with the error.
            finder.SetRegexBudgetMs(0);
            if (run == 0)
                finder.FindNext();
            else if (run == 1)
                finder.ReplaceAll("x");
            else {
                TFilterExecuter filter(&table);
                filter.SetMode(fmRegExp);
                filter.SetFindText(pattern);
                filter.SetRegexBudgetMs(0);
                filter.FilterSubTitle();
            }
            // Reached only when the run did not throw.
            QFAIL("the run went on past its time");
        } catch (const ECuemillError &error) {
            verifyStopped(error);
        }
    }
}

void TestFindReplace::cancelledRegexRunChangesNothing_data()
{
    QTest::addColumn<int>("run");
    QTest::newRow("find next") << 0;
    QTest::newRow("replace all") << 1;
    QTest::newRow("replace current, then the search for the next") << 2;
    QTest::newRow("filter") << 3;
}

// A cancel stops the run with its own error, and the records, the cursor and the filter are as
// they were; a replacement already made before the cancelled search stays.
void TestFindReplace::cancelledRegexRunChangesNothing()
{
    QFETCH(int, run);
    QStringList texts(4000, QString(60, u'a') + u'!');
    // Record 3, where the cursor starts, matches the pattern, and so does the last record; the
    // other 3999 records each fail after a long match.
    texts[2] = QStringLiteral("aa");
    texts.append(QStringLiteral("aa"));
    TSrtSubTitleDataTable table;
    FillTexts(table, texts);
    Filter(table, fmInclude, true, "a");
    table.SetRecNo(3);
    TCancellingWatch watch;
    TFinder finder(table, RunawayPattern, fdRegExp);
    finder.SetRunWatch(&watch);
    TFilterExecuter filter(&table);
    filter.SetMode(fmRegExp);
    filter.SetFindText(RunawayPattern);
    filter.SetRunWatch(&watch);
    try {
        switch (run) {
        case 0: finder.FindNext(); break;
        case 1: finder.ReplaceAll("x"); break;
        case 2:
            // texts changes only after ReplaceCurrent returns true. The comparisons below
            // therefore pass only if record 3 was replaced and the cancelled search for the next
            // match left the cursor on it.
            QVERIFY(finder.ReplaceCurrent("a!"));
            texts[2] = QStringLiteral("a!");
            break;
        default: filter.FilterSubTitle(); break;
        }
        // Every other run must end with ECancelledRun, which is caught below.
        if (run != 2)
            QFAIL("the run went on past its cancel");
    } catch (const ECancelledRun &) {
    }
    QCOMPARE(table.RecNo(), 3);
    QCOMPARE(SrtTexts(table), texts);
    QCOMPARE(table.Filter(), QStringLiteral("content LIKE '%a%'"));
    VerifyBalanced(table);
}

// The user who watches a run decides when it has taken too long; a filter still refuses a
// pattern over its time, since the table's own pass after the test cannot be stopped.
void TestFindReplace::watchedRegexRunHasNoTimeLimitButFilterKeepsIt()
{
    QStringList texts(50, QString(60, u'a') + u'!');
    texts.append(QStringLiteral("aa"));
    TSrtSubTitleDataTable table;
    FillTexts(table, texts);
    TRunWatch watch;
    TFinder finder(table, RunawayPattern, fdRegExp);
    // With a watch set, the 0 ms budget does not apply to find and replace, so FindFirst gets past
    // the 50 long records to record 51.
    finder.SetRegexBudgetMs(0);
    finder.SetRunWatch(&watch);
    QVERIFY(finder.FindFirst());
    QCOMPARE(table.RecNo(), 51);
    QVERIFY(finder.ReplaceAll("x"));
    // The whole match aa becomes x.
    QCOMPARE(SrtTexts(table).constLast(), QStringLiteral("x"));
    // The watch's progress reaches its total once the replacement has run.
    QCOMPARE(watch.Done(), watch.Total());
    TFilterExecuter filter(&table);
    filter.SetMode(fmRegExp);
    filter.SetFindText(RunawayPattern);
    filter.SetRegexBudgetMs(0);
    filter.SetRunWatch(&watch);
    // The filter applies its 0 ms budget even with the watch set, so it throws and the table stays
    // unfiltered.
    QVERIFY_THROWS_EXCEPTION(ECuemillError, filter.FilterSubTitle());
    QVERIFY(!table.Filtered());
}

CUEMILL_TEST_GUILESS_MAIN(TestFindReplace)
#include "tst_findreplace.moc"
