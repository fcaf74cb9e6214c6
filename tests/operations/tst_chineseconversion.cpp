#include "SrtFixture.h"
#include "TestMain.h"
#include "operations/ChineseConverter.h"
#include "operations/SrtChineseConvertExecuter.h"

#include <QtTest>

#include <opencc.h>

Q_DECLARE_METATYPE(TChineseConversion)

namespace {

QList<TSrtRow> Rows(const QStringList &texts)
{
    QList<TSrtRow> rows;
    for (int i = 0; i < texts.size(); ++i) {
        const QString from = QStringLiteral("00:00:%1,000").arg(i + 1, 2, 10, QLatin1Char('0'));
        const QString to = QStringLiteral("00:00:%1,500").arg(i + 1, 2, 10, QLatin1Char('0'));
        rows.append({i + 1, from, to, texts[i]});
    }
    return rows;
}

QStringList Contents(const TSrtSubTitleDataTable &table)
{
    QStringList texts;
    for (int recNo = 1; recNo <= table.RecordCount(); ++recNo)
        texts << table.ValueAt(recNo, SrtTable::FieldContent).Text();
    return texts;
}

} // namespace

class TestChineseConversion : public QObject {
    Q_OBJECT

private slots:
    void convertsPhrasesPerVariant_data();
    void convertsPhrasesPerVariant();
    void convertAllAgreesWithOneByOne();
    void agreesWithOpenCC_data();
    void agreesWithOpenCC();
    void convertsListedRecordsOnlyAndPostsChangedOnes();
    void previewListsFirstChangedRecords();
};

void TestChineseConversion::convertsPhrasesPerVariant_data()
{
    QTest::addColumn<TChineseConversion>("conversion");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // Words, not only characters, differ between the variants; the plain traditional form
    // keeps the mainland's words.
    QTest::newRow("s2t keeps words") << ccSimplifiedToTraditional << "鼠标和软件的信息" << "鼠標和軟件的信息";
    QTest::newRow("s2t one to many") << ccSimplifiedToTraditional << "头发和发展" << "頭髮和發展";
    QTest::newRow("s2tw words") << ccSimplifiedToTaiwan << "鼠标和软件的信息" << "滑鼠和軟體的資訊";
    QTest::newRow("s2tw variants") << ccSimplifiedToTaiwan << "里面为什么打印机" << "裡面為什麼印表機";
    QTest::newRow("tw2s words") << ccTaiwanToSimplified << "滑鼠和軟體的資訊" << "鼠标和软件的信息";
    QTest::newRow("t2s") << ccTraditionalToSimplified << "鼠標和軟件的信息" << "鼠标和软件的信息";
    QTest::newRow("s2hk variants") << ccSimplifiedToHongKong << "里面为什么" << "裏面為什麼";
    QTest::newRow("hk2s") << ccHongKongToSimplified << "裏面為什麼鼠標" << "里面为什么鼠标";
    // Line breaks, Latin text and punctuation pass through.
    QTest::newRow("mixed lines") << ccSimplifiedToTaiwan << "OK, 软件\r\n- 信息？" << "OK, 軟體\r\n- 資訊？";
    // Taiwan's phrases have a key with Latin letters; a text must not be cut inside it.
    QTest::newRow("key with Latin letters") << ccTaiwanToSimplified << "用SQL隱碼攻擊 the 軟體" << "用SQL注入 the 软件";
    QTest::newRow("empty") << ccSimplifiedToTraditional << "" << "";
}

void TestChineseConversion::convertsPhrasesPerVariant()
{
    QFETCH(TChineseConversion, conversion);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(TChineseConverter::For(conversion).Convert(text), expected);
}

// Whole files are converted on several threads; the result must be that of converting every
// text alone, also where a phrase would span two texts if they ran together.
void TestChineseConversion::convertAllAgreesWithOneByOne()
{
    QStringList texts;
    for (int i = 0; i < 5000; ++i) {
        switch (i % 5) {
        case 0: texts << QStringLiteral("第%1条：鼠标和软件").arg(i); break;
        case 1: texts << QStringLiteral("信"); break;       // with the next: 信息 → 資訊 if joined
        case 2: texts << QStringLiteral("息\r\nline %1").arg(i); break;
        case 3: texts << QStringLiteral("头发里面"); break;
        default: texts << QString(); break;
        }
    }
    const TChineseConverter &converter = TChineseConverter::For(ccSimplifiedToTaiwan);
    QStringList oneByOne;
    for (const QString &text : texts)
        oneByOne << converter.Convert(text);
    QCOMPARE(oneByOne[1], QStringLiteral("信"));
    QCOMPARE(converter.ConvertAll(texts), oneByOne);
}

void TestChineseConversion::agreesWithOpenCC_data()
{
    QTest::addColumn<TChineseConversion>("conversion");
    QTest::addColumn<QByteArray>("config");
    QTest::newRow("s2t") << ccSimplifiedToTraditional << QByteArray("s2t.json");
    QTest::newRow("t2s") << ccTraditionalToSimplified << QByteArray("t2s.json");
    QTest::newRow("s2twp") << ccSimplifiedToTaiwan << QByteArray("s2twp.json");
    QTest::newRow("tw2sp") << ccTaiwanToSimplified << QByteArray("tw2sp.json");
    QTest::newRow("s2hk") << ccSimplifiedToHongKong << QByteArray("s2hk.json");
    QTest::newRow("hk2s") << ccHongKongToSimplified << QByteArray("hk2s.json");
}

// The lookups are our own on OpenCC's tables: on sentences where phrases overlap, nest and
// meet the characters of several tables, both must give the same text.
void TestChineseConversion::agreesWithOpenCC()
{
    QFETCH(TChineseConversion, conversion);
    QFETCH(QByteArray, config);
    const QStringList words{"鼠标", "软件", "信息", "头发", "发展", "里面", "为什么", "打印机", "内存",
                            "程序员", "网络", "干部", "乾隆", "后面", "皇后", "一只", "只有", "着急",
                            "滑鼠", "軟體", "資訊", "頭髮", "裡面", "裏面", "為甚麼", "印表機", "記憶體",
                            "網路", "着", "著", "麵包", "面包", "台湾", "臺灣", "😀", "Hello", "，", "\r\n", " ",
                            // Taiwan's phrases have keys with Latin letters: a text must not be
                            // cut at those.
                            "SQL注入", "SQL隱碼攻擊", "SQ", "L", "注入"};
    QStringList sentences;
    for (int i = 0; i < 400; ++i) {
        QString sentence;
        for (int k = 0; k < 6; ++k)
            sentence += words[(i * 7 + k * k * 13 + k) % words.size()];
        sentences << sentence;
    }
    opencc_t reference = opencc_open(config.constData());
    QVERIFY(reference != reinterpret_cast<opencc_t>(-1));
    const TChineseConverter &converter = TChineseConverter::For(conversion);
    QStringList expectedTexts;
    for (const QString &sentence : sentences) {
        const QByteArray utf8 = sentence.toUtf8();
        char *expected = opencc_convert_utf8(reference, utf8.constData(), size_t(utf8.size()));
        expectedTexts << QString::fromUtf8(expected);
        opencc_convert_utf8_free(expected);
        QCOMPARE(converter.Convert(sentence), expectedTexts.constLast());
    }
    opencc_close(reference);
    // Pieces between ASCII characters that several sentences share are converted once a run.
    QCOMPARE(converter.ConvertAll(sentences), expectedTexts);
}

void TestChineseConversion::convertsListedRecordsOnlyAndPostsChangedOnes()
{
    TSrtSubTitleDataTable table;
    FillSrt(table, Rows({"软件", "软件", "English only", "软件"}));
    table.SetRecNo(4);
    int posts = 0;
    table.SetAfterPost([&](TDataTable &) { ++posts; });
    const TRecNoList recNos{2, 3};
    TSrtChineseConvertExecuter executer(&table);
    executer.SetConversion(ccSimplifiedToTaiwan);
    executer.SetRecNos(recNos);
    executer.ConvertChinese();
    QCOMPARE(Contents(table), QStringList({"软件", "軟體", "English only", "软件"}));
    QCOMPARE(table.RecNo(), 4);
    QCOMPARE(posts, 1);

    // Nothing left to convert: nothing is posted, so the command records no step.
    posts = 0;
    executer.ConvertChinese();
    QCOMPARE(posts, 0);
}

void TestChineseConversion::previewListsFirstChangedRecords()
{
    TSrtSubTitleDataTable table;
    FillSrt(table, Rows({"abc", "鼠标", "軟體", "信息", "软件"}));
    const TRecNoList recNos{1, 2, 3, 4, 5};
    TSrtChineseConvertExecuter executer(&table);
    executer.SetConversion(ccSimplifiedToTaiwan);
    executer.SetRecNos(recNos);
    const QList<TTextChange> changes = executer.PreviewChanges(2, 100);
    QCOMPARE(changes.size(), 2);
    QCOMPARE(changes[0].RecNo, 2);
    QCOMPARE(changes[0].After, QStringLiteral("滑鼠"));
    QCOMPARE(changes[1].RecNo, 4);
    QCOMPARE(changes[1].Before, QStringLiteral("信息"));
    QCOMPARE(Contents(table)[1], QStringLiteral("鼠标"));
    QVERIFY(executer.PreviewChanges(5, 1).isEmpty());
}

CUEMILL_TEST_GUILESS_MAIN(TestChineseConversion)
#include "tst_chineseconversion.moc"
