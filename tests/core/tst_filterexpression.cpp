/*
 * Tests the filter-expression parser and evaluator against one fixed five-field record. It covers
 * which expressions match, which are rejected with EDataTableError, how deep nesting may go, that
 * very long flat AND/OR chains still evaluate, and how LIKE treats its wildcards. Each expression
 * is parsed against Fields() and evaluated on Record(), whose values follow the same order as the
 * field definitions.
 */
#include "TestMain.h"
#include "core/Errors.h"
#include "core/FilterExpression.h"

#include <QtTest>

namespace {

// Field definitions in the order of Record()'s values, since Matches is handed only a pointer to
// the values.
std::vector<TFieldDef> Fields()
{
    return {{QStringLiteral("no"), TFieldType::ftInteger, 0, {}},
            {QStringLiteral("timefrom"), TFieldType::ftString, 20, {}},
            {QStringLiteral("timeto"), TFieldType::ftString, 20, {}},
            {QStringLiteral("content"), TFieldType::ftMemo, 0, {}},
            {QStringLiteral("tmptimefrom"), TFieldType::ftString, 20, {}}};
}

// no 12, 00:00:05,000 --> 00:00:07,500, "It's a Test", no staged time.
std::vector<TFieldValue> Record()
{
    // The last value is default-constructed and so null, which the IS NULL and LIKE-on-null rows
    // rely on.
    return {TFieldValue::FromInteger(12), TFieldValue::FromText(QStringLiteral("00:00:05,000")),
            TFieldValue::FromText(QStringLiteral("00:00:07,500")),
            TFieldValue::FromText(QStringLiteral("It's a Test")), TFieldValue()};
}

} // namespace

class TestFilterExpression : public QObject {
    Q_OBJECT

private slots:
    void matches_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<bool>("caseInsensitive");
        QTest::addColumn<bool>("expected");

        QTest::newRow("is not null, null field") << "tmptimefrom IS NOT NULL" << false << false;
        QTest::newRow("is null") << "tmptimefrom IS NULL" << false << true;
        QTest::newRow("is not null, set field") << "timefrom IS NOT NULL" << false << true;
        QTest::newRow("time inside") << "timefrom <= '00:00:06,000' AND timeto >= '00:00:06,000'" << false << true;
        // Both bounds are inclusive: 00:00:05,000 <= 00:00:05,000 holds, so the start instant
        // matches.
        QTest::newRow("time at start") << "timefrom <= '00:00:05,000' AND timeto >= '00:00:05,000'" << false << true;
        QTest::newRow("time after") << "timefrom <= '00:00:08,000' AND timeto >= '00:00:08,000'" << false << false;
        QTest::newRow("number equal") << "no=12" << false << true;
        QTest::newRow("number other") << "no=1" << false << false;
        QTest::newRow("number spaced") << "no = 12" << false << true;
        QTest::newRow("like include") << "content LIKE '%a Te%'" << false << true;
        // Two quotes inside a literal stand for one; the pattern %it's% meets It's only with
        // caseInsensitive set, as the next row shows.
        QTest::newRow("like quote doubled") << "content LIKE '%it''s%'" << true << true;
        QTest::newRow("like quote case-sensitive") << "content LIKE '%it''s%'" << false << false;
        QTest::newRow("like starts") << "content LIKE 'It%'" << false << true;
        QTest::newRow("like starts wrong") << "content LIKE 'a%'" << false << false;
        QTest::newRow("like ends") << "content LIKE '%Test'" << false << true;
        QTest::newRow("like ends case") << "content LIKE '%TEST'" << true << true;
        QTest::newRow("like whole") << "content LIKE 'It''s a Test'" << false << true;
        QTest::newRow("like inner wildcard") << "content LIKE '%s%T%'" << false << true;
        // Underscore is no wildcard: the text has a space between a and Test, so a_Test finds
        // nothing.
        QTest::newRow("like underscore is literal") << "content LIKE '%a_Test%'" << false << false;
        // A null field matches no LIKE, not even a lone %.
        QTest::newRow("like on null") << "tmptimefrom LIKE '%'" << false << false;
        QTest::newRow("or") << "no=1 OR no=12" << false << true;
        QTest::newRow("not and parens") << "NOT (no=12 AND content LIKE 'x%')" << false << true;
        // Lowercase keywords are accepted; tmptimefrom is null, so the result rests on no<>5
        // alone.
        QTest::newRow("keywords any case") << "tmptimefrom is not null or no<>5" << false << true;
        QTest::newRow("text comparison") << "content < 'Is'" << false << false;
        QTest::newRow("text comparison true") << "content > 'Is'" << false << true;
        // Read as no=12 OR (no=1 AND no=1) this is true; read left to right as (no=12 OR no=1) AND
        // no=1 it would be false.
        QTest::newRow("AND binds tighter than OR") << "no=12 OR no=1 AND no=1" << false << true;
        // (no=1 AND no=12) OR content LIKE 'It%' is true; letting OR bind first would give no=1
        // AND (...), which is false.
        QTest::newRow("OR after an AND run") << "no=1 AND no=12 OR content LIKE 'It%'" << false << true;
        QTest::newRow("double NOT") << "NOT NOT no=12" << false << true;
    }

    void matches()
    {
        QFETCH(QString, expression);
        QFETCH(bool, caseInsensitive);
        QFETCH(bool, expected);
        const auto record = Record();
        const TFilterExpression filter = TFilterExpression::Parse(expression, Fields());
        QCOMPARE(filter.Matches(record.data(), caseInsensitive), expected);
    }

    void badExpressionsAreRejected_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::newRow("unknown field") << "title LIKE 'x'";
        QTest::newRow("unterminated text") << "content LIKE '%abc";
        QTest::newRow("missing value") << "no =";
        QTest::newRow("dangling and") << "no=1 AND";
        QTest::newRow("unbalanced") << "(no=1";
        // A semicolon is rejected rather than taken as the end of the expression.
        QTest::newRow("stray character") << "no=1 ; drop";
    }

    void badExpressionsAreRejected()
    {
        QFETCH(QString, expression);
        QVERIFY_THROWS_EXCEPTION(EDataTableError, TFilterExpression::Parse(expression, Fields()));
    }

    // Parentheses and NOT nest up to a limit, and beyond it the parser says so instead of
    // running out of stack.
    void nestingHasALimit_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<bool>("accepted");
        // Wraps no=12, which the record matches, in depth pairs of parentheses.
        const auto parens = [](int depth) {
            return QString(depth, u'(') + QStringLiteral("no=12") + QString(depth, u')');
        };
        QTest::newRow("200 parentheses") << parens(200) << true;
        // 200 levels pass and 201 fail, so the limit sits exactly at 200.
        QTest::newRow("201 parentheses") << parens(201) << false;
        // With no closing parentheses at all, the error must still be the nesting one, not an
        // imbalance, since the message is checked for the limit.
        QTest::newRow("100,000 opening parentheses") << QString(100000, u'(') << false;
        // Each NOT counts as a level, just as a parenthesis does.
        QTest::newRow("100,000 NOTs") << QStringLiteral("NOT ").repeated(100000) + QStringLiteral("no=12") << false;
    }

    void nestingHasALimit()
    {
        QFETCH(QString, expression);
        QFETCH(bool, accepted);
        const auto record = Record();
        QString message;
        // An accepted expression must also match the record; a rejected one sets message, and
        // whether it is empty must agree with accepted.
        try {
            QVERIFY(TFilterExpression::Parse(expression, Fields()).Matches(record.data(), false));
        } catch (const EDataTableError &error) {
            message = error.Message();
        }
        QCOMPARE(message.isEmpty(), accepted);
        if (!accepted) {
            QVERIFY2(message.contains(QStringLiteral("nested more than 200 levels")), qPrintable(message));
            // Under 300 characters, so the message cannot be carrying the 100,000-character
            // inputs.
            QVERIFY2(message.size() < 300, "the message quotes the whole expression");
        }
    }

    // A chain of one operator is no nesting at all, however long.
    void longChainsAreEvaluated_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<bool>("expected");
        // Each chain has some 300,000 operators, far past the 200-level limit, and must neither
        // trip it nor fail to evaluate.
        QTest::newRow("300,000 ANDs") << QStringLiteral("no=12 AND ").repeated(300000) + QStringLiteral("no=12") << true;
        QTest::newRow("300,000 ORs") << QStringLiteral("no=1 OR ").repeated(300000) + QStringLiteral("no=12") << true;
        // Every term but the last is true, so the false result shows evaluation reaches the
        // chain's end.
        QTest::newRow("AND chain failing at its end")
            << QStringLiteral("no=12 AND ").repeated(300000) + QStringLiteral("no=1") << false;
    }

    void longChainsAreEvaluated()
    {
        QFETCH(QString, expression);
        QFETCH(bool, expected);
        const auto record = Record();
        QCOMPARE(TFilterExpression::Parse(expression, Fields()).Matches(record.data(), false), expected);
    }

    void emptyExpressionMatchesEverything()
    {
        const auto record = Record();
        // A blank expression parses to a filter that matches any record.
        QVERIFY(TFilterExpression::Parse(QStringLiteral("  "), Fields()).Matches(record.data(), false));
    }

    void likeWildcards_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("expected");
        QTest::newRow("percent matches empty") << "abc" << "abc%" << true;
        QTest::newRow("only percent") << "" << "%" << true;
        QTest::newRow("double percent") << "ab" << "%%" << true;
        // ab sits at 0 and ba at 1, sharing the b; pieces must follow one another, so there is no
        // match.
        QTest::newRow("pieces must not overlap") << "aba" << "%ab%ba%" << false;
        // The head ab uses up both characters, leaving none for the tail b.
        QTest::newRow("head and tail overlap") << "ab" << "ab%b" << false;
        // An a is found at 1, and the final a must end the text, which the a at 5 does.
        QTest::newRow("repeated piece") << "xaxbxa" << "%a%a" << true;
        // Every % in the pattern acts as a wildcard, including one a user may mean literally.
        QTest::newRow("user percent as wildcard") << "50 off" << "%50%off%" << true;
        // Backslash escapes nothing: %\% matches any text that holds a backslash.
        QTest::newRow("backslash literal") << "a\\b" << "%\\%" << true;
    }

    void likeWildcards()
    {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(bool, expected);
        QCOMPARE(TFilterExpression::Like(text, pattern, Qt::CaseSensitive), expected);
    }
};

CUEMILL_TEST_APPLESS_MAIN(TestFilterExpression)
#include "tst_filterexpression.moc"
