/*
 * Exercises TSrtActionCommander's editing, find, filter, import, export and conversion commands
 * against a four-record fixture, checking how each one touches the undo history. Prepare builds a
 * new file and records the fixture as a second step, so most tests start from two steps. Steps,
 * SrtRecords and SrtTexts then read the history descriptions and the table back as strings for
 * comparison. Data-driven tests pair a command lambda with its expected records or view, and each
 * row runs on a fresh commander. The files that the import and merge rows read are written once
 * into a temporary folder by initTestCase.
 */
#include "HistorySteps.h"
#include "SrtFixture.h"
#include "SrtRecords.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "commands/SrtActionCommander.h"
#include "operations/ShotCutSnap.h"

#include <QTemporaryDir>
#include <QtTest>
#include <functional>

namespace {

using TCommand = TCommanderAction;

// One SRT record numbered 8 at 5.000–5.500 s. Its number and start time are what the
// merge-by-number and merge-by-start-time rows match against fixture records 8 and 9.
const QByteArray ImportSrt = "8\r\n00:00:05,000 --> 00:00:05,500\r\nimp\r\n";
// A minimal ASS script with one dialogue at 9.00–9.50 s, later than all four fixture records, so
// the import row expects it at the end.
const QByteArray ImportAss = "[Script Info]\r\nScriptType: v4.00+\r\n\r\n[Events]\r\n"
                             "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n"
                             "Dialogue: 0,0:00:09.00,0:00:09.50,Default,,0,0,0,,ass\r\n";

// The expected table after Prepare, in the No|start|end|text form the rows compare against. Record
// 9 has a leading and a trailing space and record 10 is spaces only, which the trim, white-space
// deletion and regex rows rely on.
const QStringList Fixture{"7|00:00:01,000|00:00:02,000|ab", "8|00:00:03,000|00:00:04,000|bd",
                          "9|00:00:05,000|00:00:06,000| ef ", "10|00:00:07,000|00:00:08,000|  "};

// A new file with the fixture's records recorded as one step, the second record current.
void Prepare(TSrtActionCommander &commander)
{
    commander.ExecuteNewFile();
    TSrtSubTitleDataTable &live = *commander.SrtSubTitle();
    FillSrt(live, {{7, "00:00:01,000", "00:00:02,000", "ab"},
                   {8, "00:00:03,000", "00:00:04,000", "bd"},
                   {9, "00:00:05,000", "00:00:06,000", " ef "},
                   {10, "00:00:07,000", "00:00:08,000", "  "}});
    // Record 2 is made current before the step is recorded, so the single-record commands (append,
    // insert, split, replace current) act on record 8.
    live.SetRecNo(2);
    // Recording the fill as its own step lets a test undo just the command under test and compare
    // the result against Fixture.
    commander.ExecuteAddCurrentToHistory("编辑");
}

// The records in time order, whatever the filter hides.
QStringList AllRecords(TSrtSubTitleDataTable &table)
{
    // The filter is saved and cleared so SrtRecords sees every record, then put back so the
    // caller's view is left as it was.
    table.BackupFilter();
    table.ClearFilter();
    const QStringList records = SrtRecords(table);
    table.RestoreFilter();
    return records;
}

// Half a second is the offset for the shift and resize rows; 10 s to 20 s is the target span of
// the scale row.
const TSrtTimeManager HalfSecond = SrtTime("00:00:00,500");
const TSrtTimeManager TenSeconds = SrtTime("00:00:10,000");
const TSrtTimeManager TwentySeconds = SrtTime("00:00:20,000");

} // namespace

class TestEditingCommands : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void commandRecordsOneStep_data();
    void commandRecordsOneStep();
    void unchangedCommandRecordsNothing_data();
    void unchangedCommandRecordsNothing();
    void exportRecordsOnlyEarlierChanges();
    void failedCommandRecordsNothing_data();
    void failedCommandRecordsNothing();
    void findsAndQueriesAnswer();
    void chineseConversionIsOneStep();

private:
    // Paths inside FDir. QTemporaryDir removes the folder with the test object, so the import
    // files written in initTestCase last for every test in the run.
    QString Path(const QString &name) const { return FDir.filePath(name); }
    QTemporaryDir FDir;
};

void TestEditingCommands::initTestCase()
{
    // Every path below lives in FDir, so a temporary folder that could not be made stops the run
    // at once.
    QVERIFY(FDir.isValid());
    QVERIFY(WriteAll(Path("import.srt"), ImportSrt));
    QVERIFY(WriteAll(Path("import.ass"), ImportAss));
}

// Each command's operation gets the arguments meant for it, and the command is recorded as
// exactly one step under its own description however many records it posted.
void TestEditingCommands::commandRecordsOneStep_data()
{
    QTest::addColumn<TCommand>("command");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QStringList>("records");
    const QString importSrt = Path("import.srt");
    const QString importAss = Path("import.ass");
    // Records 1 and 2 by position, the selection used by the shift, delete-characters and combine
    // rows.
    const TRecNoList first2{1, 2};
    // Copies a record list with one entry replaced, for rows that change a single record; nesting
    // two calls changes two.
    auto with = [](QStringList records, int index, const QString &record) {
        records[index] = record;
        return records;
    };

    // Appending after record 2 gives a new record numbered 5, placed right after it, whose start
    // and end both equal record 2's end, 4.000 s.
    QTest::newRow("append after") << TCommand([](auto &c) { c.ExecuteAppendAfterCurrent(); }) << "新增记录(后置)"
                                  << QStringList{Fixture[0], Fixture[1], "5|00:00:04,000|00:00:04,000|", Fixture[2],
                                                 Fixture[3]};
    // The two appended records are numbered 5 and 6 in that order, both empty at 4.000 s.
    QTest::newRow("append several after")
        << TCommand([](auto &c) { c.ExecuteAppendMultiAfterCurrent(2); }) << "新增多条记录(后置)"
        << QStringList{Fixture[0], Fixture[1], "5|00:00:04,000|00:00:04,000|", "6|00:00:04,000|00:00:04,000|",
                       Fixture[2], Fixture[3]};
    // Inserting before record 2 takes record 2's start, 3.000 s, for both times.
    QTest::newRow("insert before") << TCommand([](auto &c) { c.ExecuteInsertBeforeCurrent(); }) << "新增记录(前置)"
                                   << QStringList{Fixture[0], "5|00:00:03,000|00:00:03,000|", Fixture[1], Fixture[2],
                                                  Fixture[3]};
    // Inserting two gives 6 ahead of 5, the reverse of the order in the append-several row.
    QTest::newRow("insert several before")
        << TCommand([](auto &c) { c.ExecuteInsertMultiBeforeCurrent(2); }) << "新增多条记录(前置)"
        << QStringList{Fixture[0], "6|00:00:03,000|00:00:03,000|", "5|00:00:03,000|00:00:03,000|", Fixture[1],
                       Fixture[2], Fixture[3]};
    // Renumbering rewrites only the numbers: 7..10 become 1..4, and times and texts stay.
    QTest::newRow("renumber") << TCommand([](auto &c) { c.ExecuteResetNos(); }) << "整理序号"
                              << QStringList{"1|00:00:01,000|00:00:02,000|ab", "2|00:00:03,000|00:00:04,000|bd",
                                             "3|00:00:05,000|00:00:06,000| ef ", "4|00:00:07,000|00:00:08,000|  "};
    // Both selected records move 0.5 s later: 1.000–2.000 becomes 1.500–2.500 and 3.000–4.000
    // becomes 3.500–4.500.
    QTest::newRow("shift") << TCommand([=](auto &c) { c.ExecuteMoveTime(tmdForward, HalfSecond, first2); })
                           << "平移时间"
                           << QStringList{"7|00:00:01,500|00:00:02,500|ab", "8|00:00:03,500|00:00:04,500|bd",
                                          Fixture[2], Fixture[3]};
    // Moving backward by 0.5 s changes only record 2's start: 3.000 becomes 2.500 and the end
    // stays at 4.000.
    QTest::newRow("resize start")
        << TCommand([](auto &c) { c.ExecuteResizeTimeFrom(tmdBackward, HalfSecond, {2}); }) << "伸缩起始时间"
        << with(Fixture, 1, "8|00:00:02,500|00:00:04,000|bd");
    // Moving forward by 0.5 s changes only the end: 4.000 becomes 4.500.
    QTest::newRow("resize end") << TCommand([](auto &c) { c.ExecuteResizeTimeTo(tmdForward, HalfSecond, {2}); })
                                << "伸缩结束时间" << with(Fixture, 1, "8|00:00:03,000|00:00:04,500|bd");
    // Records 1 to 3 span 1 s to 6 s and are mapped onto 10 s to 20 s, two seconds per second:
    // 1→10, 2→12, 3→14, 4→16, 5→18, 6→20. Record 10 is left out and still starts at 7 s, so it now
    // sorts first.
    QTest::newRow("scale") << TCommand([](auto &c) { c.ExecuteScaleTime(TenSeconds, TwentySeconds, {1, 2, 3}); })
                           << "时间轴缩放"
                           << QStringList{Fixture[3], "7|00:00:10,000|00:00:12,000|ab",
                                          "8|00:00:14,000|00:00:16,000|bd", "9|00:00:18,000|00:00:20,000| ef "};
    // Record 2's start moves to the player time 5.5 s, an offset of +2.5 s. Record 3 gets the same
    // offset (5.000–6.000 becomes 7.500–8.500) and then sorts after record 10 at 7 s.
    QTest::newRow("to player time") << TCommand([](auto &c) { c.ExecuteMoveToPlayerTime(5.5, {2, 3}); })
                                    << "按播放器时间平移"
                                    << QStringList{Fixture[0], "8|00:00:05,500|00:00:06,500|bd", Fixture[3],
                                                   "9|00:00:07,500|00:00:08,500| ef "};
    // 7 frames of 40 ms: a start 280 ms from a cut is at the distance's edge.
    QTest::newRow("snap to cuts")
        << TCommand([](auto &c) { QCOMPARE(c.ExecuteSnapToShotCuts(TShotCutSnap({1100, 4050, 5280}, 280, 80), {1, 2, 3}), 3); })
        << "对齐镜头切换"
        << QStringList{"7|00:00:01,100|00:00:02,000|ab", "8|00:00:03,000|00:00:03,970|bd",
                       "9|00:00:05,280|00:00:06,000| ef ", Fixture[3]};
    QTest::newRow("add affix") << TCommand([](auto &c) { c.ExecuteAddAffix("<", ">!", {1}); }) << "添加前缀后缀"
                               << with(Fixture, 0, "7|00:00:01,000|00:00:02,000|<ab>!");
    // With case ignored, prefix "A" matches "ab" in record 1. "bd" has no such prefix and stays.
    QTest::newRow("remove affix, case ignored")
        << TCommand([](auto &c) { c.ExecuteRemoveAffix("A", "", false, {1, 2}); }) << "删除前缀后缀"
        << with(Fixture, 0, "7|00:00:01,000|00:00:02,000|b");
    // One character comes off the front of records 1 and 2, and none off the end.
    QTest::newRow("delete characters")
        << TCommand([=](auto &c) { c.ExecuteDeleteAffix(1, 0, first2); }) << "删除前后n个字符"
        << with(with(Fixture, 0, "7|00:00:01,000|00:00:02,000|b"), 1, "8|00:00:03,000|00:00:04,000|d");
    // Only the leading white space of record 9 goes: " ef " becomes "ef ".
    QTest::newRow("trim left") << TCommand([](auto &c) { c.ExecuteTrimWhiteSpace(true, false, false, {3}); })
                               << "清除空白文本" << with(Fixture, 2, "9|00:00:05,000|00:00:06,000|ef ");
    // With true, record 10's spaces-only text counts as empty and the record is deleted. The
    // unchanged test expects it kept with false.
    QTest::newRow("delete white-space subtitles")
        << TCommand([](auto &c) { c.ExecuteDeleteEmptySubTitle(true, {1, 2, 3, 4}); }) << "删除空字幕"
        << Fixture.mid(0, 3);
    // With case ignored, "D" matches the "d" in the current record 2, so "bd" becomes "bx".
    QTest::newRow("replace current") << TCommand([](auto &c) { c.ExecuteReplaceCurrent(fdInclude, false, "D", "x"); })
                                     << "替换一条" << with(Fixture, 1, "8|00:00:03,000|00:00:04,000|bx");
    // Ends-with matching with case ignored: only "ab" ends in b, so "bd" keeps its b.
    QTest::newRow("replace all at ends")
        << TCommand([](auto &c) { c.ExecuteReplaceAll(fdEndsWith, false, "B", "Z"); }) << "替换全部"
        << with(Fixture, 0, "7|00:00:01,000|00:00:02,000|aZ");
    // Records 1 and 2 become one record that keeps number 7, spans 1.000 to 4.000 and joins both
    // texts.
    QTest::newRow("combine single line") << TCommand([=](auto &c) { c.ExecuteCombineSingleLine(first2); })
                                         << "组合为单行"
                                         << QStringList{"7|00:00:01,000|00:00:04,000|abbd", Fixture[2], Fixture[3]};
    // The same join as the single-line row, but the two texts stay on separate lines.
    QTest::newRow("combine lines") << TCommand([=](auto &c) { c.ExecuteCombineMultiLine(first2); }) << "组合为多行"
                                   << QStringList{"7|00:00:01,000|00:00:04,000|ab\\r\\nbd", Fixture[2], Fixture[3]};
    // Record 2 lasts 1000 ms and is split into texts of 1 and 3 characters. The expected times
    // divide the span by text length: the first piece gets 1/4, 3.000–3.250, and the second starts
    // 1 ms later at 3.251 and keeps the old end.
    QTest::newRow("split") << TCommand([](auto &c) { c.ExecuteSplitCurrent({"x", "yyy"}); }) << "拆分字幕"
                           << QStringList{Fixture[0], "4|00:00:03,000|00:00:03,250|x",
                                          "5|00:00:03,251|00:00:04,000|yyy", Fixture[2], Fixture[3]};
    // The imported record is renumbered 5 and placed ahead of record 9, although both start at
    // 5.000 s.
    QTest::newRow("import srt") << TCommand([=](auto &c) { c.ExecuteImportFile(importSrt); }) << "导入"
                                << QStringList{Fixture[0], Fixture[1], "5|00:00:05,000|00:00:05,500|imp", Fixture[2],
                                               Fixture[3]};
    QTest::newRow("import script") << TCommand([=](auto &c) { c.ExecuteImportFile(importAss); }) << "导入"
                                   << Fixture + QStringList{"5|00:00:09,000|00:00:09,500|ass"};
    // Text split on "|" gives two records at zero time, which sort before the fixture.
    QTest::newRow("import text") << TCommand([](auto &c) { c.ExecuteImportText("p|q", "|"); }) << "导入文本"
                                 << QStringList{"5|00:00:00,000|00:00:00,000|p", "6|00:00:00,000|00:00:00,000|q"}
                                        + Fixture;
    // A case-sensitive regex wraps the first word character of each text. Records 9 and 10 begin
    // with a space, so ^(\w) does not match them.
    QTest::newRow("regex replace all")
        << TCommand([](auto &c) { QVERIFY(c.ExecuteReplaceAll(fdRegExp, true, "^(\\w)", "<$1>")); }) << "替换全部"
        << with(with(Fixture, 0, "7|00:00:01,000|00:00:02,000|<a>b"), 1, "8|00:00:03,000|00:00:04,000|<b>d");
    // Merge by sequence joins the imported text after record 1's text with "/", keeping the
    // editing times.
    QTest::newRow("merge by sequence")
        << TCommand([=](auto &c) { c.ExecuteMergeBySequence(tgmEditingTime, "/", mpAppendAfter, false, importSrt); })
        << "按顺序合成" << with(Fixture, 0, "7|00:00:01,000|00:00:02,000|ab/imp");
    // The imported record numbered 8 meets fixture record 8, and its text goes in front with "/".
    QTest::newRow("merge by number")
        << TCommand([=](auto &c) { c.ExecuteMergeByNo(tgmEditingTime, "/", mpInsertBefore, false, importSrt); })
        << "按字幕序号合成" << with(Fixture, 1, "8|00:00:03,000|00:00:04,000|imp/bd");
    // The imported start, 5.000 s, meets record 9's start. The text is appended with "+" and, with
    // importing time chosen, the end becomes the imported 5.500.
    QTest::newRow("merge by start time")
        << TCommand([=](auto &c) { c.ExecuteMergeByTimeFrom(tgmImportingTime, "+", mpAppendAfter, false, importSrt); })
        << "按起始时间合成" << with(Fixture, 2, "9|00:00:05,000|00:00:05,500| ef +imp");
}

void TestEditingCommands::commandRecordsOneStep()
{
    QFETCH(TCommand, command);
    QFETCH(QString, description);
    QFETCH(QStringList, records);
    TSrtActionCommander commander;
    Prepare(commander);
    // Checks the starting point first, so a failing row points at the command rather than at
    // Prepare.
    QCOMPARE(SrtRecords(*commander.SrtSubTitle()), Fixture);

    command(commander);
    QCOMPARE(SrtRecords(*commander.SrtSubTitle()), records);
    // Exactly one new step, under the row's description, on top of the two that Prepare leaves.
    QCOMPARE(Steps(commander), QStringList({"新建", "编辑", description}));
    QVERIFY(commander.IsModified());
    // The new step holds the table as it now is, so nothing is left pending.
    QVERIFY(commander.IsHistorySaved());
    QCOMPARE(SrtRecords(*commander.HistoryManager()->HistorySubTitles().back()), records);
    // The time-locating table must be the newest snapshot object itself, compared by pointer.
    QCOMPARE(commander.TimeLocateTable(), commander.HistoryManager()->HistorySubTitles().back().get());
    VerifyBalanced(*commander.SrtSubTitle());

    // One undo returns to the fixture, which shows the whole command was one step.
    QVERIFY(commander.ExecuteGoToPrevHistoryStep());
    QCOMPARE(SrtRecords(*commander.SrtSubTitle()), Fixture);
}

void TestEditingCommands::unchangedCommandRecordsNothing_data()
{
    QTest::addColumn<TCommand>("command");
    QTest::addColumn<QStringList>("view");
    const QString exported = Path("exported.srt");
    // Case-sensitive "zz" matches nothing, and the call reports false.
    QTest::newRow("replace all, no match")
        << TCommand([](auto &c) { QVERIFY(!c.ExecuteReplaceAll(fdInclude, true, "zz", "y")); }) << Fixture;
    // An empty selection leaves nothing to move.
    QTest::newRow("to player time, no records")
        << TCommand([](auto &c) { c.ExecuteMoveToPlayerTime(50.0, {}); }) << Fixture;
    // Record 9 starts at 5000 ms, 281 ms from the cut at 5281, one past the 280 ms distance. No
    // start or end is close enough, so the count is 0.
    QTest::newRow("snap, a cut just past the distance")
        << TCommand([](auto &c) { QCOMPARE(c.ExecuteSnapToShotCuts(TShotCutSnap({5281}, 280, 80), {1, 2, 3, 4}), 0); })
        << Fixture;
    // Splitting into one piece, or into none, changes nothing.
    QTest::newRow("split in one piece") << TCommand([](auto &c) { c.ExecuteSplitCurrent({"whole"}); }) << Fixture;
    QTest::newRow("split in no piece") << TCommand([](auto &c) { c.ExecuteSplitCurrent({}); }) << Fixture;
    // With false, record 10's spaces do not make it empty, so nothing is deleted.
    QTest::newRow("delete empty, none empty")
        << TCommand([](auto &c) { c.ExecuteDeleteEmptySubTitle(false, {1, 2, 3, 4}); }) << Fixture;
    // Export writes a file but posts nothing, and with nothing pending it records no step.
    QTest::newRow("export") << TCommand([=](auto &c) { c.ExecuteExportFile(exported, {1}); }) << Fixture;
    // The fixture texts hold no Chinese characters, so conversion changes no record.
    QTest::newRow("convert Chinese, none there")
        << TCommand([](auto &c) { c.ExecuteConvertChinese(ccSimplifiedToTaiwan, {1, 2, 3, 4}); }) << Fixture;
    // Filters change only the view. This column shows what the filter lets through, while
    // AllRecords still expects the full fixture; with case ignored, "^B" matches only "bd".
    QTest::newRow("regex filter") << TCommand([](auto &c) { c.ExecuteFilter(fmRegExp, false, "^B"); })
                                  << QStringList{Fixture[1]};
    QTest::newRow("find") << TCommand([](auto &c) { QVERIFY(c.ExecuteFindFirst(fdInclude, false, "EF")); })
                          << Fixture;
    QTest::newRow("filter") << TCommand([](auto &c) { c.ExecuteFilter(fmStartsWith, false, "B"); })
                            << QStringList{Fixture[1]};
    // An empty filter text removes the earlier filter instead of filtering everything out.
    QTest::newRow("filter, empty text clears it") << TCommand([](auto &c) {
        c.ExecuteFilter(fmInclude, false, "b");
        c.ExecuteFilter(fmInclude, false, "");
    }) << Fixture;
    QTest::newRow("clear filter") << TCommand([](auto &c) {
        c.ExecuteFilter(fmEndsWith, true, "d");
        c.ExecuteClearFilter();
    }) << Fixture;
}

// Nothing posted, nothing recorded, nothing marked: the history and the flags stay.
void TestEditingCommands::unchangedCommandRecordsNothing()
{
    QFETCH(TCommand, command);
    QFETCH(QStringList, view);
    TSrtActionCommander commander;
    Prepare(commander);
    // Cleared here so the check below shows whether the command itself marks the file modified.
    commander.SetIsModified(false);

    command(commander);
    QCOMPARE(Steps(commander), QStringList({"新建", "编辑"}));
    QVERIFY(!commander.IsModified());
    QVERIFY(commander.IsHistorySaved());
    // The view may be narrowed by a filter, but the records underneath must be untouched.
    QCOMPARE(SrtRecords(*commander.SrtSubTitle()), view);
    QCOMPARE(AllRecords(*commander.SrtSubTitle()), Fixture);
}

// An export posts nothing: it is recorded only to carry changes not recorded yet. The kind
// of file written follows the name.
void TestEditingCommands::exportRecordsOnlyEarlierChanges()
{
    TSrtActionCommander commander;
    Prepare(commander);
    TSrtSubTitleDataTable &live = *commander.SrtSubTitle();
    // An edit posted to the table but not recorded, left pending for the next command.
    live.Edit();
    live.SetCurrentContent("edited");
    live.Post();

    // The .ass name selects the script format. A step is recorded only because the edit is
    // pending.
    commander.ExecuteExportFile(Path("out.ass"), {2});
    QCOMPARE(Steps(commander), QStringList({"新建", "编辑", "导出"}));
    // The new step's snapshot carries the pending edit.
    QCOMPARE(SrtTexts(*commander.HistoryManager()->HistorySubTitles().back())[1], QStringLiteral("edited"));
    QVERIFY(ReadAll(Path("out.ass")).contains("Dialogue:"));
    QVERIFY(ReadAll(Path("out.ass")).contains("edited"));

    // With nothing pending, a second export adds no step. The SRT output numbers the chosen
    // records 1 and 2 and uses CRLF line breaks.
    commander.ExecuteExportFile(Path("out.srt"), {1, 2});
    QCOMPARE(Steps(commander), QStringList({"新建", "编辑", "导出"}));
    QCOMPARE(ReadAll(Path("out.srt")),
             QByteArray("1\r\n00:00:01,000 --> 00:00:02,000\r\nab\r\n\r\n2\r\n00:00:03,000 --> 00:00:04,000\r\nedited\r\n"));
}

void TestEditingCommands::failedCommandRecordsNothing_data()
{
    QTest::addColumn<TCommand>("command");
    // True means the row must raise EFileError; false means EConvertError.
    QTest::addColumn<bool>("fileError");
    const QString missing = Path("missing.srt");
    const QString missingAss = Path("missing.ass");
    QTest::newRow("import missing srt") << TCommand([=](auto &c) { c.ExecuteImportFile(missing); }) << true;
    QTest::newRow("import missing script") << TCommand([=](auto &c) { c.ExecuteImportFile(missingAss); }) << true;
    QTest::newRow("merge missing file")
        << TCommand([=](auto &c) { c.ExecuteMergeByNo(tgmMidTime, "", mpAppendAfter, true, missing); }) << true;
    QTest::newRow("export into missing folder")
        << TCommand([path = Path("missing/out.srt")](auto &c) { c.ExecuteExportFile(path, {1}); }) << true;
    // The unreadable start time is posted before the command runs, so this row fails while
    // converting and the table is already changed.
    QTest::newRow("to player time, unreadable time") << TCommand([](auto &c) {
        TSrtSubTitleDataTable &live = *c.SrtSubTitle();
        live.Edit();
        live.SetCurrentTimeFrom("garbage");
        live.Post();
        c.ExecuteMoveToPlayerTime(1.0, {1, 2});
    }) << false;
}

// The operation's error reaches the caller as it was raised; the step of the failed command
// is not recorded, and what was pending before it is recorded by the next command.
void TestEditingCommands::failedCommandRecordsNothing()
{
    QFETCH(TCommand, command);
    QFETCH(bool, fileError);
    TSrtActionCommander commander;
    Prepare(commander);
    const QStringList before = AllRecords(*commander.SrtSubTitle());

    // caught becomes true only when the raised type matches the row's expectation; the other type
    // leaves it false and fails the check.
    bool caught = false;
    try {
        command(commander);
    } catch (const EFileError &) {
        caught = fileError;
    } catch (const EConvertError &) {
        caught = !fileError;
    }
    QVERIFY(caught);
    QCOMPARE(Steps(commander), QStringList({"新建", "编辑"}));
    // Untouched records and a saved history are checked only for file errors. In the conversion
    // row the posted garbage time is still pending.
    if (fileError) {
        QCOMPARE(AllRecords(*commander.SrtSubTitle()), before);
        QVERIFY(commander.IsHistorySaved());
    }
    VerifyBalanced(*commander.SrtSubTitle());

    // A later successful command still records exactly one step, under its own description.
    commander.ExecuteAddAffix("[", "]", {1});
    QCOMPARE(Steps(commander), QStringList({"新建", "编辑", "添加前缀后缀"}));
}

// Converting, with a preview before that changes nothing: one step, undone as a whole.
void TestEditingCommands::chineseConversionIsOneStep()
{
    TSrtActionCommander commander;
    commander.ExecuteNewFile();
    FillSrt(*commander.SrtSubTitle(), {{1, "00:00:01,000", "00:00:02,000", "鼠标"},
                                       {2, "00:00:03,000", "00:00:04,000", "软件"},
                                       {3, "00:00:05,000", "00:00:06,000", "信息"}});
    commander.ExecuteAddCurrentToHistory("编辑");
    const QStringList before = SrtTexts(*commander.SrtSubTitle());

    // The preview over records 2 and 3, with 1 as its last argument, returns one change and
    // records no step.
    const QList<TTextChange> preview = commander.ExecutePreviewChineseConversion(ccSimplifiedToTaiwan, {2, 3}, 1);
    QCOMPARE(preview.size(), 1);
    QCOMPARE(preview[0].After, QStringLiteral("軟體"));
    QCOMPARE(Steps(commander), QStringList({"新建", "编辑"}));

    // Both selected records convert. Record 1 is outside the selection and keeps its text.
    commander.ExecuteConvertChinese(ccSimplifiedToTaiwan, {2, 3});
    QCOMPARE(SrtTexts(*commander.SrtSubTitle()), QStringList({"鼠标", "軟體", "資訊"}));
    QCOMPARE(Steps(commander), QStringList({"新建", "编辑", "简繁转换"}));
    // One undo restores all the converted texts at once.
    QVERIFY(commander.ExecuteGoToPrevHistoryStep());
    QCOMPARE(SrtTexts(*commander.SrtSubTitle()), before);
}

void TestEditingCommands::findsAndQueriesAnswer()
{
    TSrtActionCommander commander;
    Prepare(commander);
    TSrtSubTitleDataTable &live = *commander.SrtSubTitle();
    // Searching forward from record 2, the case-sensitive " e" at the start of a text matches
    // record 9, at position 3.
    QVERIFY(commander.ExecuteFindNext(fdStartsWith, true, " e"));
    QCOMPARE(live.RecNo(), 3);
    // A failed search returns false and leaves the position where it was.
    QVERIFY(!commander.ExecuteFindNext(fdInclude, false, "zz"));
    QCOMPARE(live.RecNo(), 3);
    // Searching backward from position 3 with case ignored: record 2 "bd" does not end in b, but
    // record 1 "ab" does.
    QVERIFY(commander.ExecuteFindPrior(fdEndsWith, false, "B"));
    QCOMPARE(live.RecNo(), 1);
    // Find last takes the last record containing b, which is record 2.
    QVERIFY(commander.ExecuteFindLast(fdInclude, false, "B"));
    QCOMPARE(live.RecNo(), 2);
    // Record 2 is current, so its start of 3.000 s comes back as seconds.
    QCOMPARE(commander.ExecuteGetCurrentTimeFromSeconds(), 3.0);
    // 3723.5 s is 1 h 2 min 3.5 s.
    QCOMPARE(commander.ExecuteGetTimeString(3723.5), QStringLiteral("01:02:03,500"));

    // A replace with no match returns false and records nothing, so only the replace-all below
    // adds a step.
    QVERIFY(!commander.ExecuteReplaceCurrent(fdInclude, false, "zz", "y"));
    // Case-sensitive "b" becomes "B" in every record: "ab" turns into "aB" and "bd" into "Bd".
    QVERIFY(commander.ExecuteReplaceAll(fdInclude, true, "b", "B"));
    QCOMPARE(SrtTexts(live).mid(0, 2), QStringList({"aB", "Bd"}));
    QCOMPARE(Steps(commander), QStringList({"新建", "编辑", "替换全部"}));
}

CUEMILL_TEST_GUILESS_MAIN(TestEditingCommands)
#include "tst_editingcommands.moc"
