/*
 * Checks how setting codes, system locales and the system default pick an interface language. It
 * also checks that installing the English catalogue changes what QCoreApplication::translate
 * returns, and that the English .ts file is complete. The data-driven slots feed FromCode, Choose
 * and ForLocale. The install test expects Chinese to be current when it starts, and cleanup
 * reinstalls Chinese after every test function, so the order in which QtTest runs them does not
 * matter. The catalogue check streams the .ts XML and pairs each translation with the source read
 * just before it.
 */
#include "TestMain.h"
#include "core/InterfaceLanguage.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QLocale>
#include <QTest>

// Which language the program speaks, and the English catalogue built into it.
class TestInterfaceLanguage : public QObject {
    Q_OBJECT

private slots:
    void settingCodesReadBack_data();
    void settingCodesReadBack();
    void chineseLocalesGiveChinese_data();
    void chineseLocalesGiveChinese();
    void englishCatalogueIsBuiltInAndCanBeTakenAway();
    void everyTextHasACompleteEnglishTranslation();
    void cleanup();
};

void TestInterfaceLanguage::settingCodesReadBack_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("language"); // -1: none
    QTest::newRow("zh") << "zh" << int(TInterfaceLanguage::Chinese);
    // Per this row, surrounding blanks are trimmed and the case is ignored, so " EN " reads as
    // English.
    QTest::newRow("EN with blanks") << " EN " << int(TInterfaceLanguage::English);
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("unknown") << "fr" << -1;
    // Only a bare language code reads back; a locale name gives no language, so Choose falls back
    // to the system language.
    QTest::newRow("a locale name is no code") << "zh_CN" << -1;
}

void TestInterfaceLanguage::settingCodesReadBack()
{
    QFETCH(QString, code);
    QFETCH(int, language);
    const std::optional<TInterfaceLanguage> read = InterfaceLanguage::FromCode(code);
    // Turning an empty optional into -1 lets one int column state both outcomes.
    QCOMPARE(read ? int(*read) : -1, language);
    if (read) {
        // Round trip: the code written for a language must read back as that same language.
        QCOMPARE(InterfaceLanguage::FromCode(InterfaceLanguage::Code(*read)), read);
        QCOMPARE(InterfaceLanguage::Choose(code), *read);
    } else {
        // When the code does not read, Choose must give exactly what ForSystem gives.
        QCOMPARE(InterfaceLanguage::Choose(code), InterfaceLanguage::ForSystem());
    }
}

void TestInterfaceLanguage::chineseLocalesGiveChinese_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("chinese");
    QTest::newRow("zh_CN") << "zh_CN" << true;
    QTest::newRow("zh_TW") << "zh_TW" << true;
    QTest::newRow("zh_HK") << "zh_HK" << true;
    QTest::newRow("en_US") << "en_US" << false;
    QTest::newRow("de_DE") << "de_DE" << false;
    QTest::newRow("ja_JP") << "ja_JP" << false;
    QTest::newRow("C") << "C" << false;
}

void TestInterfaceLanguage::chineseLocalesGiveChinese()
{
    QFETCH(QString, locale);
    QFETCH(bool, chinese);
    // Only "Chinese or not" is checked; which non-Chinese language comes back is left open.
    QCOMPARE(InterfaceLanguage::ForLocale(QLocale(locale)) == TInterfaceLanguage::Chinese, chinese);
}

void TestInterfaceLanguage::englishCatalogueIsBuiltInAndCanBeTakenAway()
{
    // Relies on Chinese being current here; cleanup restores it after each test function.
    QCOMPARE(InterfaceLanguage::Current(), TInterfaceLanguage::Chinese);
    QVERIFY(InterfaceLanguage::Install(TInterfaceLanguage::English));
    QCOMPARE(InterfaceLanguage::Current(), TInterfaceLanguage::English);
    // Context and source must match the strings passed to translate in the shown messages, or the
    // source comes back untranslated.
    QCOMPARE(QCoreApplication::translate("HistoryStep", "平移时间"), QStringLiteral("Shift Times"));
    QCOMPARE(QCoreApplication::translate("FileAccess", "磁盘空间已满"), QStringLiteral("the disk is full"));
    // Installing again replaces the catalogue rather than stacking a second one.
    QVERIFY(InterfaceLanguage::Install(TInterfaceLanguage::English));
    // With Chinese installed the English catalogue is gone, and translate returns the source text
    // unchanged.
    InterfaceLanguage::Install(TInterfaceLanguage::Chinese);
    QCOMPARE(QCoreApplication::translate("HistoryStep", "平移时间"), QStringLiteral("平移时间"));
}

// A text left unfinished shows in Chinese; a placeholder lost or one too many garbles the
// message it is filled into.
void TestInterfaceLanguage::everyTextHasACompleteEnglishTranslation()
{
    // CUEMILL_TRANSLATIONS is a string-literal macro joined to the file name by literal
    // concatenation.
    QFile file(QStringLiteral(CUEMILL_TRANSLATIONS "/cuemill_en.ts"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    // Placeholders are collected and sorted before comparing, so "%1 of %2" against "%2 of %1"
    // passes, while "%1 of" against "%1 of %2" fails.
    static const QRegularExpression placeholder(QStringLiteral("%\\d"));
    static const QRegularExpression han(QStringLiteral("\\p{Han}"));
    const auto placeholders = [](const QString &text) {
        QStringList found;
        for (const QRegularExpressionMatch &match : placeholder.globalMatch(text))
            found << match.captured();
        found.sort();
        return found;
    };
    // Holds the last <source> text; each <translation> in a .ts message comes after its source, so
    // the pair lines up.
    QString source;
    int messages = 0;
    QStringList problems;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"source") {
            source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            const QString type = xml.attributes().value(QStringLiteral("type")).toString();
            const QString english = xml.readElementText();
            // Obsolete and vanished messages are neither counted nor checked.
            if (type == u"obsolete" || type == u"vanished")
                continue;
            ++messages;
            // Any other type attribute, such as unfinished, counts as untranslated, just as empty
            // text does.
            if (!type.isEmpty() || english.isEmpty())
                problems << QStringLiteral("untranslated: ") + source;
            else if (placeholders(english) != placeholders(source))
                problems << QStringLiteral("placeholders differ: ") + source + QStringLiteral(" / ") + english;
            else if (han.match(english).hasMatch() && english != u"Language / 语言")
                problems << QStringLiteral("Chinese left: ") + english;
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // The lower bound makes a nearly empty or wrong file fail rather than pass with nothing to
    // check.
    QVERIFY(messages > 600);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

void TestInterfaceLanguage::cleanup()
{
    // QtTest runs cleanup after every test function, so an English catalogue left installed never
    // reaches the next one.
    InterfaceLanguage::Install(TInterfaceLanguage::Chinese);
}

CUEMILL_TEST_GUILESS_MAIN(TestInterfaceLanguage)
#include "tst_interfacelanguage.moc"
