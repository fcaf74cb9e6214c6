#include "TestMain.h"
#include "core/FieldValue.h"
#include "core/TextArena.h"

#include <QtTest>

// A value keeps times as milliseconds and other texts as a share of their string; whatever
// it keeps, the text must come back exactly as given.
class TestFieldValue : public QObject {
    Q_OBJECT

private slots:
    void textComesBackAsGiven_data();
    void textComesBackAsGiven();
    void nullAndEmptyStayApart();
    void textsOrderAsTheirCodeUnits();
    void copiesShareAndOutliveTheString();
    void textsOfSharedBlocksOutliveTheirArena();
};

void TestFieldValue::textComesBackAsGiven_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("time");
    QTest::newRow("time") << "01:02:03,456" << true;
    QTest::newRow("zero time") << "00:00:00,000" << true;
    QTest::newRow("largest time") << "99:59:59,999" << true;
    QTest::newRow("sixty minutes") << "00:60:00,000" << false;
    QTest::newRow("sixty seconds") << "00:00:60,000" << false;
    QTest::newRow("dot for comma") << "00:00:01.000" << false;
    QTest::newRow("one digit too few") << "0:00:01,000" << false;
    QTest::newRow("a letter") << "00:0a:01,000" << false;
    QTest::newRow("time with more after it") << "00:00:01,0000" << false;
    QTest::newRow("text") << QString::fromUtf8("字幕 text\r\nline two") << false;
    // Around the longest length a value holds beside the address, and far beyond it.
    QTest::newRow("16,382 units") << QString(16382, u'x') << false;
    QTest::newRow("16,383 units") << QString(16383, u'字') << false;
    QTest::newRow("100,000 units") << QString(99999, u'y') + u'z' << false;
}

void TestFieldValue::textComesBackAsGiven()
{
    QFETCH(QString, text);
    QFETCH(bool, time);
    const TFieldValue value = TFieldValue::FromText(text);
    QCOMPARE(value.Text(), text);
    QCOMPARE(value.IsTime(), time);
    QVERIFY(!value.IsNull());
    QVERIFY(value == TFieldValue::FromText(QString(text)));
    // A piece of a longer string, as a line of a file is.
    const QString line = QStringLiteral("<<") + text + QStringLiteral(">>");
    QCOMPARE(TFieldValue::FromText(QStringView(line).sliced(2, text.size()).toString()).Text(), text);
    QCOMPARE(TFieldValue::FromText(QString::fromRawData(line.constData() + 2, text.size())).Text(), text);
}

void TestFieldValue::nullAndEmptyStayApart()
{
    const TFieldValue null;
    const TFieldValue empty = TFieldValue::FromText(QLatin1String(""));
    const TFieldValue nullText = TFieldValue::FromText(QString());
    QVERIFY(null.IsNull());
    QVERIFY(null.Text().isNull());
    QVERIFY(!empty.IsNull());
    QVERIFY(empty.Text().isEmpty() && !empty.Text().isNull());
    QVERIFY(!nullText.IsNull());
    QVERIFY(nullText.Text().isNull());
    QVERIFY(!(null == empty));
    QVERIFY(!(empty == nullText));
    const TFieldValue integer = TFieldValue::FromInteger(-7);
    QCOMPARE(integer.Integer(), -7);
    QVERIFY(integer.Text().isNull());
    QVERIFY(!(integer == TFieldValue::FromInteger(7)));
    QCOMPARE(TFieldValue::FromText(QStringLiteral("x")).Integer(), 0);
}

void TestFieldValue::textsOrderAsTheirCodeUnits()
{
    const QStringList texts{"00:00:01,000", "00:00:01,001", "00:00:02,000", "00:00:1,5", "00:60:00,000",
                            "10:00:00,000", "", "a", "ab", "b", QString::fromUtf8("字"),
                            QString(20000, u'a'), QString(20000, u'a') + u'b'};
    for (const QString &left : texts) {
        for (const QString &right : texts) {
            const int expected = left < right ? -1 : (right < left ? 1 : 0);
            QCOMPARE(TFieldValue::CompareTexts(TFieldValue::FromText(left), TFieldValue::FromText(right)), expected);
            QCOMPARE(TFieldValue::FromText(left) == TFieldValue::FromText(right), expected == 0);
        }
    }
}

void TestFieldValue::copiesShareAndOutliveTheString()
{
    // A short text shares its string; a long one has storage of its own.
    for (const QString &original : {QStringLiteral("first text"), QString(20000, u'f')}) {
        TFieldValue kept;
        {
            QString text = original;
            text.detach();
            const TFieldValue value = TFieldValue::FromText(text);
            text[0] = u'F';   // the value's share stays as it was
            kept = value;
            TFieldValue moved = std::move(kept);
            kept = moved;
            QCOMPARE(moved.Text(), original);
        }
        QString taken = kept.Text();
        taken[1] = u'!';   // a string taken out of a value detaches from it on change
        QCOMPARE(kept.Text(), original);
        kept = TFieldValue::FromInteger(3);
        QCOMPARE(kept.Integer(), 3);
        QCOMPARE(taken.size(), original.size());
    }
}

void TestFieldValue::textsOfSharedBlocksOutliveTheirArena()
{
    std::vector<TFieldValue> values;
    std::vector<QString> expected;
    {
        TTextArena arena;
        // Enough to fill several blocks, with texts at every place in them.
        for (int i = 0; i < 20000; ++i) {
            expected.push_back(QStringLiteral("text %1 ").arg(i) + QString(i % 17, u'x'));
            values.push_back(TFieldValue::FromText(arena.Copy(expected.back())));
        }
        values.push_back(TFieldValue::FromText(arena.Copy(QString(20000, u'y'))));
        expected.push_back(QString(20000, u'y'));
    }
    for (size_t i = 0; i < values.size(); ++i)
        QCOMPARE(values[i].Text(), expected[i]);
    // A text taken back out of a value and stored again still finds its block.
    const TFieldValue again = TFieldValue::FromText(values[12345].Text());
    values.clear();
    QCOMPARE(again.Text(), expected[12345]);
}

CUEMILL_TEST_GUILESS_MAIN(TestFieldValue)
#include "tst_fieldvalue.moc"
