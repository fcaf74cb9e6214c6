/*
 * Tests the text executers that rewrite subtitle content. They add and remove a prefix and
 * postfix, cut a number of characters from each end, trim spaces and empty lines, and delete empty
 * records. Each executer gets the table and a TRecNoList of row positions, is configured with
 * setters and is run with one call. FillOne and Trimmed cover the common case of one record at
 * position 1 and read the result through CurrentContent, which works because a run returns the
 * cursor to where it was. The later tests check posting, signals, the cursor and what an invalid
 * position leaves behind.
 */
#include "SrtFixture.h"
#include "TestMain.h"
#include "operations/SrtAffixAddExecuter.h"
#include "operations/SrtAffixRemoveExecuter.h"
#include "operations/SrtAffixStringDeleteExecuter.h"
#include "operations/SrtDeleteEmptyExecuter.h"
#include "operations/SrtTrimExecuter.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// One record holding `text`, for the per-text rules.
void FillOne(TSrtSubTitleDataTable &table, const QString &text)
{
    FillSrt(table, {{1, "00:00:01,000", "00:00:02,000", text}});
}

// Trims a fresh one-record table with the given switches and returns its text. left and right trim
// each line, and emptyLines drops blank lines.
QString Trimmed(const QString &text, bool left, bool right, bool emptyLines)
{
    TSrtSubTitleDataTable table;
    FillOne(table, text);
    const TRecNoList recNos{1};
    TSrtTrimExecuter executer(&table);
    executer.SetTrimLeft(left);
    executer.SetTrimRight(right);
    executer.SetTrimEmptyLine(emptyLines);
    executer.SetRecNos(recNos);
    executer.Trim();
    return table.CurrentContent();
}

} // namespace

class TestTextCleanup : public QObject {
    Q_OBJECT

private slots:
    void addAffixWrapsWholeText();
    void removeAffix_data();
    void removeAffix();
    void deleteAffix_data();
    void deleteAffix();
    void trim_data();
    void trim();
    void trimTwiceAddsNoSecondBreak();
    void textChangesPostEveryListedRecordAndReturnCursor();
    void deleteEmpty();
    void deleteEmptyWalksBackwards();
    void failureLeavesTableUsable();
};

void TestTextCleanup::addAffixWrapsWholeText()
{
    TSrtSubTitleDataTable table;
    FillOne(table, "a\r\nb");
    const TRecNoList recNos{1};
    TSrtAffixAddExecuter executer(&table);
    executer.SetPrefix("[");
    executer.SetPostfix("]");
    executer.SetRecNos(recNos);
    executer.AddAffix();
    // The affixes go around the whole text, line break included, not around each line.
    QCOMPARE(table.CurrentContent(), QStringLiteral("[a\r\nb]"));
}

void TestTextCleanup::removeAffix_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("postfix");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<QString>("expected");
    // Without case sensitivity, "[b]" matches "[B]", and both tags are removed.
    QTest::newRow("case folded") << "[B]text[/B]" << "[b]" << "[/b]" << false << "text";
    QTest::newRow("case kept") << "[B]text[/B]" << "[b]" << "[/b]" << true << "[B]text[/B]";
    // The prefix takes the whole text, which leaves nothing for the postfix to match.
    QTest::newRow("postfix after prefix") << "ab" << "ab" << "b" << true << "";
    // Only one copy of the prefix is removed, so "aab" keeps one "a".
    QTest::newRow("one copy only") << "aab" << "a" << "" << true << "ab";
    // An affix longer than the text cannot match, so nothing changes.
    QTest::newRow("shorter than affix") << "ab" << "abc" << "xab" << true << "ab";
    // Only A to Z fold: Ä and ä stay different.
    QTest::newRow("only ASCII folds") << QString::fromUtf8("Äx") << QString::fromUtf8("ä") << "X" << false
                                      << QString::fromUtf8("Ä");
}

void TestTextCleanup::removeAffix()
{
    QFETCH(QString, text);
    QFETCH(QString, prefix);
    QFETCH(QString, postfix);
    QFETCH(bool, caseSensitive);
    QFETCH(QString, expected);
    TSrtSubTitleDataTable table;
    FillOne(table, text);
    const TRecNoList recNos{1};
    TSrtAffixRemoveExecuter executer(&table);
    executer.SetPrefix(prefix);
    executer.SetPostfix(postfix);
    executer.SetCaseSensitive(caseSensitive);
    executer.SetRecNos(recNos);
    executer.RemoveAffix();
    QCOMPARE(table.CurrentContent(), expected);
}

void TestTextCleanup::deleteAffix_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("head");
    QTest::addColumn<int>("tail");
    QTest::addColumn<QString>("expected");
    // Lengths count characters: 2 from the front and 3 from the back of "abcdefg" leave "cd".
    QTest::newRow("both ends") << "abcdefg" << 2 << 3 << "cd";
    // Together the counts are longer than the text, so it ends up empty.
    QTest::newRow("more than the text") << "abcdefg" << 5 << 5 << "";
    QTest::newRow("nothing") << "abcdefg" << 0 << 0 << "abcdefg";
    // CR and LF are two characters, so deleting 2 removes "a" and the CR.
    QTest::newRow("line break is two") << "a\r\nb" << 2 << 0 << "\nb";
    // Negative counts are taken as nothing to delete.
    QTest::newRow("negative deletes nothing") << "abc" << -1 << -2 << "abc";
}

void TestTextCleanup::deleteAffix()
{
    QFETCH(QString, text);
    QFETCH(int, head);
    QFETCH(int, tail);
    QFETCH(QString, expected);
    TSrtSubTitleDataTable table;
    FillOne(table, text);
    const TRecNoList recNos{1};
    TSrtAffixStringDeleteExecuter executer(&table);
    executer.SetDeletePrefixLength(head);
    executer.SetDeletePostfixLength(tail);
    executer.SetRecNos(recNos);
    executer.DeleteAffix();
    QCOMPARE(table.CurrentContent(), expected);
}

void TestTextCleanup::trim_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("left");
    QTest::addColumn<bool>("right");
    QTest::addColumn<bool>("emptyLines");
    QTest::addColumn<QString>("expected");
    // Each line is trimmed and the empty line between them is removed; the one break left stays
    // CRLF.
    QTest::newRow("all options") << "  a \r\n\r\n b\t" << true << true << true << "a\r\nb";
    // With trimming off, a line holding one space is not empty and stays.
    QTest::newRow("empty lines only") << "a\r\n \r\nb" << false << false << true << "a\r\n \r\nb";
    // Empty lines at the end go too, along with the break before them.
    QTest::newRow("empty last line goes") << "a\r\n\r\n" << false << false << true << "a";
    QTest::newRow("empty text") << "" << true << true << true << "";
    // U+3000 is not trimmed, while the trailing ASCII space is.
    QTest::newRow("ideographic space stays") << QString::fromUtf8("\u3000a ") << true << true << false
                                             << QString::fromUtf8("\u3000a");
    // A lone CR and a lone LF each end a line and come back as CRLF. The empty line after the
    // final LF goes even though emptyLines is off.
    QTest::newRow("lone CR and LF split") << "a \rb \n" << false << true << false << "a\r\nb";
    // Every line trims to nothing, so the whole text becomes empty.
    QTest::newRow("all lines empty") << " \r\n\t" << true << true << true << "";
    QTest::newRow("right only") << " a " << false << true << false << " a";
}

void TestTextCleanup::trim()
{
    QFETCH(QString, text);
    QFETCH(bool, left);
    QFETCH(bool, right);
    QFETCH(bool, emptyLines);
    QFETCH(QString, expected);
    QCOMPARE(Trimmed(text, left, right, emptyLines), expected);
}

void TestTextCleanup::trimTwiceAddsNoSecondBreak()
{
    // Trimming its own output again must give the same text, with no extra CRLF added.
    const QString once = Trimmed(" a \r\n b ", true, true, true);
    QCOMPARE(Trimmed(once, true, true, true), once);
}

void TestTextCleanup::textChangesPostEveryListedRecordAndReturnCursor()
{
    TSrtSubTitleDataTable table;
    FillSrt(table, {{1, "00:00:01,000", "00:00:02,000", "a"}, {2, "00:00:03,000", "00:00:04,000", "b"},
                    {3, "00:00:05,000", "00:00:06,000", "c"}});
    table.SetRecNo(2);
    int posts = 0;
    // Counts every row posted back to the table.
    table.SetAfterPost([&](TDataTable &) { ++posts; });
    QSignalSpy changes(&table, &TDataTable::DataChanged);
    const TRecNoList recNos{1, 3};
    TSrtAffixRemoveExecuter executer(&table);   // nothing to remove, still posted
    executer.SetPrefix("x");
    executer.SetRecNos(recNos);
    executer.RemoveAffix();
    // There is one post per listed record, though no text changed, but only a single DataChanged
    // for the whole run.
    QCOMPARE(posts, 2);
    QCOMPARE(changes.count(), 1);   // one refresh for the whole run
    QCOMPARE(SrtTexts(table), QStringList({"a", "b", "c"}));
    // The cursor is back on position 2, where it started.
    QCOMPARE(table.RecNo(), 2);
    VerifyBalanced(table);
}

void TestTextCleanup::deleteEmpty()
{
    TSrtSubTitleDataTable table;
    FillSrt(table, {{1, "00:00:01,000", "00:00:02,000", ""}, {2, "00:00:03,000", "00:00:04,000", " "},
                    {3, "00:00:05,000", "00:00:06,000", "\r\n"}, {4, "00:00:07,000", "00:00:08,000", "x"},
                    {5, "00:00:09,000", "00:00:10,000", QString::fromUtf8("\u3000")}});
    const TRecNoList recNos{1, 2, 3, 4, 5};
    TSrtDeleteEmptyExecuter executer(&table);
    executer.SetRecNos(recNos);
    // By default only records with empty text are deleted, so a space or a bare CRLF counts as
    // text.
    executer.DeleteEmptySubTitle();
    QCOMPARE(SrtTexts(table), QStringList({" ", "\r\n", "x", QString::fromUtf8("\u3000")}));
    // With white space included, the " " and CRLF records go as well, but U+3000 is not taken as
    // white space.
    executer.SetIncludeWhiteSpace(true);
    const TRecNoList remaining{1, 2, 3, 4};
    // Four records remain, so the valid positions are now 1 to 4.
    executer.SetRecNos(remaining);
    executer.DeleteEmptySubTitle();
    QCOMPARE(SrtTexts(table), QStringList({"x", QString::fromUtf8("\u3000")}));
    VerifyBalanced(table);
}

void TestTextCleanup::deleteEmptyWalksBackwards()
{
    TSrtSubTitleDataTable table;
    QList<TSrtRow> rows;
    for (int i = 1; i <= 9; ++i)
        rows.append({i, QStringLiteral("00:00:0%1,000").arg(i), QStringLiteral("00:00:0%1,500").arg(i),
                     i == 2 || i == 5 || i == 7 ? QString() : QString::number(i)});
    FillSrt(table, rows);
    table.SetRecNo(6);
    // The records deleted must be the ones at positions 2, 5 and 7 before the run, even though
    // each deletion shifts the positions after it.
    const TRecNoList recNos{2, 5, 7};
    TSrtDeleteEmptyExecuter executer(&table);
    executer.SetRecNos(recNos);
    executer.DeleteEmptySubTitle();
    QCOMPARE(SrtTexts(table), QStringList({"1", "3", "4", "6", "8", "9"}));
    // ValueAt counts from 1: position 5 now holds the record with stored No 8, which is not
    // renumbered.
    QCOMPARE(table.ValueAt(5, SrtTable::FieldContent).Text(), QStringLiteral("8"));
    QCOMPARE(table.ValueAt(5, SrtTable::FieldNo).Integer(), 8);   // numbers are kept
    // The cursor keeps position 6, though a different record now stands there.
    QCOMPARE(table.RecNo(), 6);
    VerifyBalanced(table);
}

void TestTextCleanup::failureLeavesTableUsable()
{
    TSrtSubTitleDataTable table;
    FillSrt(table, {{1, "00:00:01,000", "00:00:02,000", "a"}, {2, "00:00:03,000", "00:00:04,000", ""}});
    // Position 5 does not exist in a two-record table.
    const TRecNoList recNos{1, 5};
    TSrtAffixAddExecuter add(&table);
    add.SetPrefix("-");
    add.SetRecNos(recNos);
    QVERIFY_THROWS_EXCEPTION(EDataTableError, add.AddAffix());
    QCOMPARE(SrtTexts(table), QStringList({"a", ""}));   // a bad number fails before any change
    VerifyBalanced(table);

    TSrtDeleteEmptyExecuter deleteEmpty(&table);
    const TRecNoList backwards{2, 5};
    deleteEmpty.SetRecNos(backwards);
    QVERIFY_THROWS_EXCEPTION(EDataTableError, deleteEmpty.DeleteEmptySubTitle());
    // The empty record 2 is still there after the failure.
    QCOMPARE(table.RecordCount(), 2);
    VerifyBalanced(table);
}

// Runs the slots above as a test without a GUI.
CUEMILL_TEST_GUILESS_MAIN(TestTextCleanup)
#include "tst_textcleanup.moc"
