/*
 * Tests TUserRegex, which takes a user's pattern and a case flag and then answers Matches and
 * Replaced. The rows show Unicode classes such as \p{Han} and \w over Chinese text, ^ and $ per
 * line for both CR LF and LF, and a dot that stops at line ends. They also cover backslash and
 * dollar group references in replacements and how empty matches are replaced. An invalid pattern
 * reports its offset and a 1-based position in the message, matches nothing and leaves text
 * unchanged. A match that backtracks without bound gives up instead of hanging.
 */
#include "TestMain.h"
#include "core/UserRegex.h"

#include <QtTest>

class TestUserRegex : public QObject {
    Q_OBJECT

private slots:
    void matches_data();
    void matches();
    void replaced_data();
    void replaced();
    void invalidPatternTellsWhereAndMatchesNothing_data();
    void invalidPatternTellsWhereAndMatchesNothing();
    void runawayBacktrackingGivesUp();
};

void TestUserRegex::matches_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matches");
    QTest::newRow("Han") << "^\\p{Han}+$" << true << "中文字幕" << true;
    QTest::newRow("Han, not kana") << "^\\p{Han}+$" << true << "中文かな" << false;
    // \w is Unicode-aware, so Chinese characters count as word characters.
    QTest::newRow("word takes Chinese") << "^\\w+$" << true << "中文abc" << true;
    QTest::newRow("anchors per CR LF line") << "^b$" << true << "a\r\nb\r\nc" << true;
    QTest::newRow("end anchor before CR LF") << "a$" << true << "a\r\nb" << true;
    QTest::newRow("anchors per LF line") << "^b$" << true << "a\nb" << true;
    QTest::newRow("dot stops at line end") << "a.b" << true << "a\r\nb" << false;
    QTest::newRow("case ignored") << "hello" << false << "HeLLo there" << true;
    QTest::newRow("case kept") << "hello" << true << "HeLLo there" << false;
    // An empty pattern still counts as valid, since matches() asserts IsValid, yet it matches
    // nothing.
    QTest::newRow("empty pattern") << "" << false << "abc" << false;
    // Matches searches rather than requiring a full match, so the empty match of x* at the start
    // is enough.
    QTest::newRow("matches empty text") << "x*" << true << "abc" << true;
}

void TestUserRegex::matches()
{
    QFETCH(QString, pattern);
    QFETCH(bool, caseSensitive);
    QFETCH(QString, text);
    QFETCH(bool, matches);
    const TUserRegex regex(pattern, caseSensitive);
    QVERIFY(regex.IsValid());
    QCOMPARE(regex.Matches(text), matches);
}

void TestUserRegex::replaced_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("expected");
    QTest::newRow("backslash groups") << "(\\w+) (\\w+)" << "hello world" << "\\2 \\1" << "world hello";
    QTest::newRow("dollar groups") << "(\\d+):(\\d+)" << "12:34" << "$2h$1" << "34h12";
    QTest::newRow("braced group") << "(a)" << "a" << "${1}0" << "a0";
    // With only one group, $10 is read as group 1 followed by a literal 0.
    QTest::newRow("two digits without ten groups") << "(a)" << "a" << "$10" << "a0";
    QTest::newRow("whole match") << "\\p{Han}+" << "ab中文cd" << "[$0]" << "ab[中文]cd";
    // In C++ this is $$1 and two backslashes: $$ gives a literal dollar and a doubled backslash
    // gives one backslash.
    QTest::newRow("escaped dollar and backslash") << "a" << "a" << "$$1\\\\" << "$1\\";
    QTest::newRow("missing group is empty") << "(a)" << "a" << "<\\3>" << "<>";
    // ^ matches after each CR LF, and the line break itself is kept.
    QTest::newRow("every line start") << "^" << "a\r\nb" << "- " << "- a\r\n- b";
    // A match of nothing inserts once and moves on: the replacement ends.
    QTest::newRow("empty match everywhere") << "x*" << "abc" << "-" << "-a-b-c-";
    // Traced: an empty match before a gives "-", b is replaced by "-", and an empty match right
    // after it before c gives another "-", then a final one at the end.
    QTest::newRow("empty and non-empty") << "b*" << "abc" << "-" << "-a--c-";
    QTest::newRow("no match") << "z" << "abc" << "-" << "abc";
}

void TestUserRegex::replaced()
{
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QFETCH(QString, replacement);
    QFETCH(QString, expected);
    QCOMPARE(TUserRegex(pattern, true).Replaced(text, replacement), expected);
}

void TestUserRegex::invalidPatternTellsWhereAndMatchesNothing_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("offset");
    // The offset can equal the pattern length when the error is found only at its end.
    QTest::newRow("unclosed group") << "ab(cd" << 5;
    QTest::newRow("nothing to repeat") << "*a" << 0;
    QTest::newRow("unmatched parenthesis") << "a)b" << 1;
}

void TestUserRegex::invalidPatternTellsWhereAndMatchesNothing()
{
    QFETCH(QString, pattern);
    QFETCH(int, offset);
    const TUserRegex regex(pattern, true);
    QVERIFY(!regex.IsValid());
    QVERIFY(!regex.ErrorText().isEmpty());
    // Counted in the pattern as typed, not in what the bound put before it.
    QCOMPARE(regex.ErrorOffset(), offset);
    // The message gives the position 1-based, one past ErrorOffset.
    QVERIFY(regex.ErrorMessage().contains(QStringLiteral("第 %1 个字符").arg(offset + 1)));
    QVERIFY(!regex.Matches(pattern));
    QCOMPARE(regex.Replaced("ab", "x"), QStringLiteral("ab"));
}

// Exponential backtracking: unbounded, this match would outlast the test's timeout by years.
void TestUserRegex::runawayBacktrackingGivesUp()
{
    // The text ends in b, so false is also the true answer. The check is that both calls return at
    // all, and with the text unchanged.
    const QString text = QString(60, u'a') + u'b';
    const TUserRegex regex("^(a|aa)+$", true);
    QVERIFY(!regex.Matches(text));
    QCOMPARE(regex.Replaced(text, "x"), text);
    // A pattern that needs little work still matches the same text.
    QVERIFY(TUserRegex("^a+b$", true).Matches(text));
}

CUEMILL_TEST_GUILESS_MAIN(TestUserRegex)
#include "tst_userregex.moc"
