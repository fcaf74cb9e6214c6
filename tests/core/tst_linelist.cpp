/*
 * Tests TLineList, which splits text into lines, against ReferenceSplit, which applies the break
 * rules one character at a time. The tests cover fixed and random texts, and splitting from
 * another list's stored positions at every start offset. They cover strings shared out of the
 * list's text that stay valid after the list is gone, and the flag that says whether every break
 * is CR LF. They also cover Text(), which writes CR LF after each line, Append, which keeps a
 * line's own breaks until the text is split again, and AppendLines, which must match appending
 * line by line.
 */
#include "TestMain.h"
#include "core/LineList.h"

#include <QtTest>
#include <random>

namespace {

// The rules spelled out the slow way: CR LF, lone CR and lone LF end a line; a break at
// the very end adds no empty line.
QStringList ReferenceSplit(const QString &text)
{
    QStringList lines;
    QString current;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n') {
            current += c;
            continue;
        }
        // Every break ends the current line even when it is empty, so "\n\n" gives two empty
        // lines.
        lines.append(current);
        current.clear();
        // A CR followed by LF is one break: for "a\r\r\nb" the first CR ends "a", the CR LF ends
        // "", giving {"a", "", "b"}.
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
    }
    // Characters after the last break form a line; if the text ends with a break, current is empty
    // and nothing is added, and empty text gives an empty list.
    if (!current.isEmpty())
        lines.append(current);
    return lines;
}

} // namespace

class TestLineList : public QObject {
    Q_OBJECT

private slots:
    void splitsLikeTheRules_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("one line, no break") << "abc" << QStringList{"abc"};
        QTest::newRow("trailing break adds nothing") << "abc\r\n" << QStringList{"abc"};
        QTest::newRow("lone LF and CR") << "a\nb\rc" << QStringList{"a", "b", "c"};
        QTest::newRow("CR CR LF") << "a\r\r\nb" << QStringList{"a", "", "b"};
        QTest::newRow("blank lines") << "\r\n\r\nx\r\n" << QStringList{"", "", "x"};
        // Tab, vertical tab and form feed are not breaks and stay inside the line.
        QTest::newRow("other control characters are text") << "a\tb\x0b\x0c" << QStringList{"a\tb\x0b\x0c"};
        // "1234567" puts the CR at index 7 and its LF at index 8, so the pair straddles an
        // eight-character boundary; the lone CR at the end adds no line.
        QTest::newRow("break across the eight-character blocks") << "1234567\r\n89abcdef\r" << QStringList{"1234567", "89abcdef"};
        QTest::newRow("wide characters") << QString::fromUtf8("中文字幕测试一二三四\r\n字") << QStringList{QString::fromUtf8("中文字幕测试一二三四"), QString::fromUtf8("字")};
    }

    void splitsLikeTheRules()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        TLineList list;
        list.SetText(text);
        QCOMPARE(list.ToStringList(), lines);
        // The reference is held to the same expectations, so the random test below compares
        // against a splitter that is itself pinned.
        QCOMPARE(ReferenceSplit(text), lines);
    }

    void randomTextsMatchTheReference()
    {
        // Characters near the fast scan's limits: breaks, other controls, and wide ones.
        const char16_t alphabet[] = {u'\r', u'\n', u'\t', 13 + 1, 12, u'a', 0x4E2D, 0x8000, 0xFFFF, 0x800D};
        // A fixed seed makes the 2000 rounds produce the same texts on every run.
        std::mt19937 random(11);
        for (int round = 0; round < 2000; ++round) {
            QString text;
            // Lengths run from 0 to 39, so empty text is among the cases.
            const int length = int(random() % 40);
            for (int i = 0; i < length; ++i)
                text += QChar(alphabet[random() % std::size(alphabet)]);
            TLineList list;
            list.SetText(text);
            QCOMPARE(list.ToStringList(), ReferenceSplit(text));
            TLineList again;
            // Text() writes each line followed by CR LF, so splitting it again must give back the
            // same lines.
            again.SetText(list.Text());
            QCOMPARE(again.ToStringList(), list.ToStringList());
        }
    }

    void splittingAnotherListMatchesSplittingItsText()
    {
        // Reusing the other list's line positions must give what splitting its text gives,
        // from every starting point.
        const QStringList sources[] = {{"ab", "", "  cd", "e"}, {"", ""}, {"x"}, {}};
        for (const QStringList &source : sources) {
            TLineList read;
            // The offset 2 skips the leading CR LF; an empty source leaves "\r\n", which splits to
            // one empty line, hence {""}.
            read.SetText(TLineList::CrLf + source.join(TLineList::CrLf) + TLineList::CrLf, 2);
            QCOMPARE(read.ToStringList(), source.isEmpty() ? QStringList{""} : source);
            TLineList other;
            other.SetText(read.Text());
            const QString text = other.Text();
            // Every offset is tried, including text.size() and offsets that fall between a CR and
            // its LF.
            for (qsizetype from = 0; from <= text.size(); ++from) {
                TLineList fast;
                fast.SetText(other, from);
                TLineList slow;
                slow.SetText(text, from);
                QCOMPARE(fast.ToStringList(), slow.ToStringList());
                QCOMPARE(fast.Text(), slow.Text());
            }
        }
        TLineList appended;
        appended.Append(QStringLiteral("a\nb"));
        TLineList split;
        // The appended line holds "a\nb"; splitting the list must still break it in two, so an
        // appended entry is not treated as one finished line.
        split.SetText(appended, 0);
        QCOMPARE(split.ToStringList(), (QStringList{"a", "b"}));
    }

    void sharedStringsOutliveTheListAndDetachOnChange()
    {
        QString first;
        QString both;
        {
            TLineList list;
            list.SetText(QStringLiteral("one\r\ntwo\r\n"));
            // Every line here, the last included, ends with CR LF.
            QVERIFY(list.LinesEndWithCrLf());
            // The strings taken here are checked after the list goes out of scope, so they must
            // keep their characters on their own.
            first = list.SharedString(list.Line(0));
            both = list.SharedString(list.Lines(0, 2));
            QCOMPARE(both, QStringLiteral("one\r\ntwo"));
            // A view into other text still gives its characters.
            QCOMPARE(list.SharedString(QStringView(u"elsewhere")), QStringLiteral("elsewhere"));
        }
        // The list and its text are gone; the strings still hold their characters.
        QCOMPARE(first, QStringLiteral("one"));
        // Changing first must not show up in both, although both came from the same text.
        first.append(QStringLiteral("!"));
        first[0] = u'O';
        QCOMPARE(first, QStringLiteral("One!"));
        QCOMPARE(both, QStringLiteral("one\r\ntwo"));
        // Clearing both must leave first as it was.
        both.clear();
        QCOMPARE(first, QStringLiteral("One!"));
    }

    void linesJoinedByCrLfOnlyWhenEveryBreakIsCrLf()
    {
        TLineList list;
        // One lone LF is enough to clear the flag.
        list.SetText(QStringLiteral("a\nb\r\n"));
        QVERIFY(!list.LinesEndWithCrLf());
        // The last line has no break, so not every line ends with CR LF.
        list.SetText(QStringLiteral("a\r\nb"));
        QVERIFY(!list.LinesEndWithCrLf());
        // Offset 3 skips "x\r\n"; the two remaining lines are joined by their CR LF break.
        list.SetText(QStringLiteral("x\r\na\r\nb\r\n"), 3);
        QVERIFY(list.LinesEndWithCrLf());
        QCOMPARE(list.Lines(0, 2), QStringLiteral("a\r\nb"));
    }

    void textPutsCrLfAfterEveryLine()
    {
        TLineList list;
        list.SetText(QStringLiteral("a\nb\rc"));
        // Lone LF and CR are written back as CR LF, and the last line gets one too.
        QCOMPARE(list.Text(), QStringLiteral("a\r\nb\r\nc\r\n"));
        list.Append(QStringLiteral("d"));
        QCOMPARE(list.Text(), QStringLiteral("a\r\nb\r\nc\r\nd\r\n"));
        // Offset 2 lands on the CR of "xx\r\n", so the first line read is empty.
        list.SetText(QStringLiteral("xx\r\nskip\r\nyy"), 2);
        QCOMPARE(list.ToStringList(), (QStringList{"", "skip", "yy"}));
        QCOMPARE(list.Text(), QStringLiteral("\r\nskip\r\nyy\r\n"));
    }

    void appendedLineKeepsItsBreaksUntilSplitAgain()
    {
        TLineList list;
        // Append keeps the CR LF inside the entry, so the list counts it as one line.
        list.Append(QStringLiteral("one\r\ntwo"));
        list.AppendEmpty();
        QCOMPARE(list.Count(), 2);
        QCOMPARE(list.Line(0), QStringLiteral("one\r\ntwo"));
        TLineList split;
        // Text gives "one\r\ntwo\r\n\r\n"; the empty line survives because Text ends it with CR
        // LF.
        split.SetText(list.Text());
        QCOMPARE(split.ToStringList(), (QStringList{"one", "two", ""}));
    }

    void splitTextIsTheTextSplitAgain_data()
    {
        QTest::addColumn<QStringList>("appended");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain lines") << QStringList{"a", "", "b"} << "a\r\n\r\nb\r\n";
        QTest::newRow("a CR LF inside a line") << QStringList{"one\r\ntwo", "x"} << "one\r\ntwo\r\nx\r\n";
        QTest::newRow("a lone LF inside a line") << QStringList{"one\ntwo"} << "one\r\ntwo\r\n";
        QTest::newRow("a lone CR inside a line") << QStringList{"one\rtwo"} << "one\r\ntwo\r\n";
        // The line's own CR followed by Text's CR LF is "one\r\r\n", which splits into "one" and
        // "", written back as "one\r\n\r\n".
        QTest::newRow("a CR ending a line") << QStringList{"one\r", "two"} << "one\r\n\r\ntwo\r\n";
        // "one\r\n\ntwo" has a CR LF followed by a separate LF, so an empty line appears between
        // them.
        QTest::newRow("an LF starting a line") << QStringList{"one", "\ntwo"} << "one\r\n\r\ntwo\r\n";
    }

    void splitTextIsTheTextSplitAgain()
    {
        QFETCH(QStringList, appended);
        QFETCH(QString, expected);
        TLineList list;
        for (const QString &line : appended)
            list.Append(line);
        TLineList split;
        split.SetText(list.Text());
        QCOMPARE(split.Text(), expected);
        // SplitText must give the same string as re-splitting Text() and writing it out again.
        QCOMPARE(list.SplitText(), expected);
    }

    // Every kind of list on either side: empty, joined by CR LF, read with other breaks,
    // read from an offset, holding a line with breaks of its own.
    void appendLinesIsAppendingOneByOne()
    {
        // Kind 0 falls to default and stays empty.
        const auto make = [](int kind) {
            TLineList list;
            switch (kind) {
            case 1: list.SetText(QStringLiteral("a\r\nb\r\n")); break;
            case 2: list.SetText(QStringLiteral("c\nd\re")); break;
            case 3: list.SetText(QStringLiteral("xx\r\nf\r\ng"), 2); break;
            // Kind 4 holds a line with its own CR LF, which the bulk append must carry over
            // unchanged.
            case 4: list.Append(QStringLiteral("h")); list.Append(QStringLiteral("one\r\ntwo")); break;
            default: break;
            }
            return list;
        };
        for (int target = 0; target <= 4; ++target) {
            for (int source = 0; source <= 4; ++source) {
                const TLineList other = make(source);
                TLineList bulk = make(target);
                TLineList single = make(target);
                bulk.AppendLines(other);
                for (int i = 0; i < other.Count(); ++i)
                    single.Append(other.Line(i));
                const QByteArray where = QByteArray::number(target) + " <- " + QByteArray::number(source);
                QVERIFY2(bulk.ToStringList() == single.ToStringList(), where);
                QVERIFY2(bulk.Text() == single.Text(), where);
                // A further append checks that the list left by AppendLines keeps working, not
                // only that its text matches right away.
                bulk.Append(QStringLiteral("z"));
                single.Append(QStringLiteral("z"));
                QVERIFY2(bulk.Text() == single.Text(), where);
                // Compares against a fresh copy to show AppendLines did not alter its argument.
                QCOMPARE(other.ToStringList(), make(source).ToStringList());   // the source is untouched
            }
        }
    }
};

CUEMILL_TEST_APPLESS_MAIN(TestLineList)
#include "tst_linelist.moc"
