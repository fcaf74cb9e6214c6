#include "TestFiles.h"
#include "core/Errors.h"
#include "formats/TextLines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Keeps embedded NULs, which a plain const char * constructor would cut off.
template <qsizetype N>
QByteArray Bytes(const char (&text)[N])
{
    return QByteArray(text, N - 1);
}

QByteArray Utf16(const QString &text, QStringConverter::Encoding encoding)
{
    QStringEncoder encoder(encoding);
    return encoder.encode(text);
}

} // namespace

class TestTextLines : public QObject {
    Q_OBJECT

private slots:
    void init();

    void roundTripIsByteIdentical_data();
    void roundTripIsByteIdentical();
    void lineBreaksAndNulAreNormalised_data();
    void lineBreaksAndNulAreNormalised();
    void neverReadListWritesLegacy();
    void legacyGb18030MatchesTheConverter_data();
    void legacyGb18030MatchesTheConverter();
    void clearAndSetTextKeepEncoding();
    void unrepresentableCharacterLeavesFileAlone_data();
    void unrepresentableCharacterLeavesFileAlone();
    void unwritableTargetThrows_data();
    void unwritableTargetThrows();
    void unreadableFileThrowsAndKeepsLines_data();
    void unreadableFileThrowsAndKeepsLines();
    void unknownLegacyCodecIsRejected();

private:
    QTemporaryDir FDir;
};

void TestTextLines::init()
{
    QVERIFY(FDir.isValid());
    QCOMPARE(TTextLines::LegacyCodecName(), QByteArray("GB18030"));
}

void TestTextLines::roundTripIsByteIdentical_data()
{
    QTest::addColumn<QByteArray>("codec");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TTextEncoding>("encoding");
    QTest::addColumn<QStringList>("lines");

    const QString srt = QString::fromUtf8("1\r\n00:00:01,000 --> 00:00:02,500\r\n你好，世界\r\n\r\n");
    const QStringList srtLines { "1", "00:00:01,000 --> 00:00:02,500", QString::fromUtf8("你好，世界"), "" };
    // An ASCII first line, so the bytes only stop being UTF-8 further on.
    const QByteArray gb18030 = Bytes("1\r\n\xD6\xD0\xCE\xC4\r\nA\x94\x39\xFC\x36\r\n");   // 中文, A😀
    const QStringList gb18030Lines { "1", QString::fromUtf8("中文"), QString::fromUtf8("A😀") };

    QTest::newRow("UTF-8 with BOM, Chinese") << QByteArray("GB18030") << "\xEF\xBB\xBF" + srt.toUtf8()
                                             << TTextEncoding::Utf8Bom << srtLines;
    QTest::newRow("UTF-16LE with BOM") << QByteArray("GB18030") << "\xFF\xFE" + Utf16(srt, QStringConverter::Utf16LE)
                                       << TTextEncoding::Utf16LE << srtLines;
    QTest::newRow("UTF-16BE with BOM") << QByteArray("GB18030") << "\xFE\xFF" + Utf16(srt, QStringConverter::Utf16BE)
                                       << TTextEncoding::Utf16BE << srtLines;
    QTest::newRow("UTF-8 without BOM") << QByteArray("GB18030") << srt.toUtf8() << TTextEncoding::Utf8 << srtLines;
    QTest::newRow("ASCII is UTF-8") << QByteArray("GB18030") << QByteArray("a\r\nb\r\n") << TTextEncoding::Utf8
                                    << QStringList { "a", "b" };
    QTest::newRow("GB18030 without BOM") << QByteArray("GB18030") << gb18030 << TTextEncoding::Legacy
                                         << gb18030Lines;
    QTest::newRow("legacy setting decides") << QByteArray("Big5") << Bytes("\xA4\xA4\xA4\xE5\r\n")
                                            << TTextEncoding::Legacy << QStringList { QString::fromUtf8("中文") };
    QTest::newRow("second UTF-8 BOM is text") << QByteArray("GB18030") << Bytes("\xEF\xBB\xBF\xEF\xBB\xBF" "a\r\n")
                                              << TTextEncoding::Utf8Bom << QStringList { QString(QChar(0xFEFF)) + "a" };
    QTest::newRow("U+FEFF opening a later line is text") << QByteArray("GB18030") << Bytes("a\r\n\xEF\xBB\xBF" "b\r\n")
                                                         << TTextEncoding::Utf8
                                                         << QStringList { "a", QString(QChar(0xFEFF)) + "b" };
    QTest::newRow("UTF-8 BOM only") << QByteArray("GB18030") << Bytes("\xEF\xBB\xBF") << TTextEncoding::Utf8Bom
                                    << QStringList();
    QTest::newRow("UTF-16LE BOM only") << QByteArray("GB18030") << Bytes("\xFF\xFE") << TTextEncoding::Utf16LE
                                       << QStringList();
    QTest::newRow("empty file") << QByteArray("GB18030") << QByteArray() << TTextEncoding::Utf8 << QStringList();
}

// Saving over a longer file also shows that the old content does not linger past the new end.
void TestTextLines::roundTripIsByteIdentical()
{
    QFETCH(QByteArray, codec);
    QFETCH(QByteArray, bytes);
    QFETCH(TTextEncoding, encoding);
    QFETCH(QStringList, lines);
    TLegacyCodecScope codecScope(codec);
    const QString source = FDir.filePath("source.srt");
    const QString target = FDir.filePath("target.srt");
    QVERIFY(WriteAll(source, bytes));
    QVERIFY(WriteAll(target, QByteArray(4096, 'x')));

    TTextLines text;
    text.LoadFromFile(source);
    QCOMPARE(text.Encoding(), encoding);
    QCOMPARE(text.ToStringList(), lines);
    text.SaveToFile(target);

    QCOMPARE(ReadAll(target), bytes);
}

void TestTextLines::lineBreaksAndNulAreNormalised_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TTextEncoding>("encoding");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QByteArray>("written");

    QTest::newRow("LF only") << Bytes("a\nb\n") << TTextEncoding::Utf8 << QStringList { "a", "b" }
                             << Bytes("a\r\nb\r\n");
    QTest::newRow("lone CR") << Bytes("a\rb\r") << TTextEncoding::Utf8 << QStringList { "a", "b" }
                             << Bytes("a\r\nb\r\n");
    QTest::newRow("mixed, LF CR is two breaks") << Bytes("a\r\n\r\nb\n\rc") << TTextEncoding::Utf8
                                                << QStringList { "a", "", "b", "", "c" }
                                                << Bytes("a\r\n\r\nb\r\n\r\nc\r\n");
    QTest::newRow("CR then CR LF") << Bytes("\r\r\n") << TTextEncoding::Utf8 << QStringList { "", "" }
                                   << Bytes("\r\n\r\n");
    QTest::newRow("no final break") << Bytes("a\r\nb") << TTextEncoding::Utf8 << QStringList { "a", "b" }
                                    << Bytes("a\r\nb\r\n");
    QTest::newRow("only the last break is dropped") << Bytes("a\r\n\r\n") << TTextEncoding::Utf8
                                                    << QStringList { "a", "" } << Bytes("a\r\n\r\n");
    QTest::newRow("single break") << Bytes("\n") << TTextEncoding::Utf8 << QStringList { "" } << Bytes("\r\n");
    QTest::newRow("NUL ends the text") << Bytes("a\r\nb\0c\r\nd") << TTextEncoding::Utf8
                                       << QStringList { "a", "b" } << Bytes("a\r\nb\r\n");
    QTest::newRow("NUL first") << Bytes("\0a\r\n") << TTextEncoding::Utf8 << QStringList() << QByteArray();
    QTest::newRow("bytes after NUL do not decide the encoding")
        << Bytes("\xE4\xB8\xAD\0\xFF\xFE") << TTextEncoding::Utf8 << QStringList { QString::fromUtf8("中") }
        << Bytes("\xE4\xB8\xAD\r\n");
    QTest::newRow("NUL in UTF-16LE") << Bytes("\xFF\xFE" "a\0\0\0b\0") << TTextEncoding::Utf16LE
                                     << QStringList { "a" } << Bytes("\xFF\xFE" "a\0\r\0\n\0");
    QTest::newRow("LF in UTF-16BE") << Bytes("\xFE\xFF\0a\0\n\0b") << TTextEncoding::Utf16BE
                                    << QStringList { "a", "b" } << Bytes("\xFE\xFF\0a\0\r\0\n\0b\0\r\0\n");
    QTest::newRow("UTF-8 sequence cut off at the end is legacy")
        << Bytes("a\xE4\xB8") << TTextEncoding::Legacy << QStringList { QString::fromUtf8("a涓") }
        << Bytes("a\xE4\xB8\r\n");
}

void TestTextLines::lineBreaksAndNulAreNormalised()
{
    QFETCH(QByteArray, bytes);
    QFETCH(TTextEncoding, encoding);
    QFETCH(QStringList, lines);
    QFETCH(QByteArray, written);

    TTextLines text;
    text.LoadFromBytes(bytes);
    QCOMPARE(text.Encoding(), encoding);
    QCOMPARE(text.ToStringList(), lines);
    QCOMPARE(text.ToBytes(), written);
}

void TestTextLines::neverReadListWritesLegacy()
{
    TTextLines text;
    QCOMPARE(text.Encoding(), TTextEncoding::None);
    QCOMPARE(text.ToBytes(), QByteArray());
    text.Assign({ QString::fromUtf8("中文"), "x" });
    QCOMPARE(text.ToBytes(), Bytes("\xD6\xD0\xCE\xC4\r\nx\r\n"));
}

void TestTextLines::legacyGb18030MatchesTheConverter_data()
{
    QTest::addColumn<QString>("text");
    QString basicPlane;
    for (char32_t c = 1; c < 0x10000; ++c)
        if (!QChar::isSurrogate(c))
            basicPlane.append(QChar(char16_t(c)));
    QTest::newRow("every character of the basic plane") << basicPlane;
    QTest::newRow("mixed") << QString::fromUtf8("字幕 subtitle€ÿ") + QChar(0x80) + QChar(0xA000) + QChar(0xFFFF);
    QString runs;
    for (int length = 0; length <= 17; ++length)
        runs += QString(length, u'a') + QChar(0x7F) + QString::fromUtf8("字") + QChar(0x80);
    QTest::newRow("ASCII runs of every length between other characters") << runs;
    QTest::newRow("beyond the basic plane")
        << QString::fromUcs4(U"\U00010000a\U0001F600\U00020000\U0010FFFF", 5) + QString::fromUtf8("中");
}

// The default code page is written by table; it must give the general converter's bytes.
void TestTextLines::legacyGb18030MatchesTheConverter()
{
    QFETCH(QString, text);
    TTextLines lines;
    lines.Assign({text, "x"});
    QStringEncoder converter("GB18030");
    const QByteArray expected = converter.encode(lines.Text());
    QVERIFY(!converter.hasError());
    QVERIFY(lines.ToBytes() == expected);
}

void TestTextLines::clearAndSetTextKeepEncoding()
{
    TTextLines text;
    text.LoadFromBytes(Bytes("\xEF\xBB\xBF" "old\r\n"));
    text.Clear();
    QCOMPARE(text.Count(), 0);
    QCOMPARE(text.ToBytes(), Bytes("\xEF\xBB\xBF"));

    text.SetText(QString::fromUtf8("新\nb\rc\r\n"));
    QCOMPARE(text.ToStringList(), (QStringList { QString::fromUtf8("新"), "b", "c" }));
    QCOMPARE(text.Text(), QString::fromUtf8("新\r\nb\r\nc\r\n"));
    QCOMPARE(text.ToBytes(), "\xEF\xBB\xBF" + QString::fromUtf8("新\r\nb\r\nc\r\n").toUtf8());
}

void TestTextLines::unrepresentableCharacterLeavesFileAlone_data()
{
    QTest::addColumn<QByteArray>("codec");
    QTest::addColumn<TTextEncoding>("encoding");
    QTest::addColumn<QString>("badLine");
    QTest::addColumn<QString>("reported");

    QTest::newRow("emoji in Big5") << QByteArray("Big5") << TTextEncoding::Legacy
                                   << QString::fromUtf8("中文😀") << "U+1F600";
    QTest::newRow("Korean in Shift_JIS") << QByteArray("Shift_JIS") << TTextEncoding::Legacy
                                         << QString::fromUtf8("abc한") << "U+D55C";
    QTest::newRow("Chinese in Latin-1") << QByteArray("ISO-8859-1") << TTextEncoding::Legacy
                                        << QString::fromUtf8("café 中") << "U+4E2D";
    QTest::newRow("never read, Big5") << QByteArray("Big5") << TTextEncoding::None
                                      << QString::fromUtf8("한") << "U+D55C";
    QTest::newRow("lone high surrogate at line end in UTF-8")
        << QByteArray("GB18030") << TTextEncoding::Utf8 << "ab" + QString(QChar(0xD800)) << "U+D800";
    QTest::newRow("lone high surrogate in GB18030")
        << QByteArray("GB18030") << TTextEncoding::Legacy << "a" + QString(QChar(0xDBFF)) + "b" << "U+DBFF";
    QTest::newRow("lone low surrogate in UTF-8 with BOM")
        << QByteArray("GB18030") << TTextEncoding::Utf8Bom << QString(QChar(0xDC00)) + "x" << "U+DC00";
}

void TestTextLines::unrepresentableCharacterLeavesFileAlone()
{
    QFETCH(QByteArray, codec);
    QFETCH(TTextEncoding, encoding);
    QFETCH(QString, badLine);
    QFETCH(QString, reported);
    TLegacyCodecScope codecScope(codec);
    const QString fileName = FDir.filePath("keep.srt");
    const QByteArray original = Bytes("1\r\n00:00:01,000 --> 00:00:02,000\r\nold\r\n");
    QVERIFY(WriteAll(fileName, original));
    const QStringList filesBefore = QDir(FDir.path()).entryList(QDir::Files | QDir::Hidden);

    TTextLines text;
    text.SetEncoding(encoding);
    text.Assign({ "fine", badLine, "fine" });
    QString message;
    try {
        text.SaveToFile(fileName);
    } catch (const EEncodingError &error) {
        message = error.Message();
    }

    QVERIFY2(!message.isEmpty(), "save did not fail");
    QVERIFY2(message.contains(QDir::toNativeSeparators(fileName)), qPrintable(message));
    QVERIFY2(message.contains(reported), qPrintable(message));
    QVERIFY2(message.contains(QString::fromUtf8("第 2 行")), qPrintable(message));
    QCOMPARE(ReadAll(fileName), original);
    QCOMPARE(QDir(FDir.path()).entryList(QDir::Files | QDir::Hidden), filesBefore);
    QVERIFY_THROWS_EXCEPTION(EEncodingError, text.ToBytes());
}

void TestTextLines::unwritableTargetThrows_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::newRow("missing directory") << "missing/out.srt";
    QTest::newRow("path is a directory") << "folder";
}

void TestTextLines::unwritableTargetThrows()
{
    QFETCH(QString, relativePath);
    QVERIFY(QDir(FDir.path()).mkpath("folder"));
    const QString fileName = FDir.filePath(relativePath);

    TTextLines text;
    text.Assign({ "a" });
    QString message;
    try {
        text.SaveToFile(fileName);
    } catch (const EFileError &error) {
        message = error.Message();
    }

    QVERIFY2(message.contains(QDir::toNativeSeparators(fileName)), qPrintable(message));
    QVERIFY(QFileInfo(FDir.filePath("folder")).isDir());
}

void TestTextLines::unreadableFileThrowsAndKeepsLines_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::newRow("missing file") << QString::fromUtf8("不存在.srt");
    QTest::newRow("directory") << "folder";
}

void TestTextLines::unreadableFileThrowsAndKeepsLines()
{
    QFETCH(QString, relativePath);
    QVERIFY(QDir(FDir.path()).mkpath("folder"));
    const QString fileName = FDir.filePath(relativePath);

    TTextLines text;
    text.LoadFromBytes(Bytes("\xFF\xFE" "k\0"));
    QString message;
    try {
        text.LoadFromFile(fileName);
    } catch (const EFileError &error) {
        message = error.Message();
    }

    QVERIFY2(message.contains(QDir::toNativeSeparators(fileName)), qPrintable(message));
    QCOMPARE(text.ToStringList(), QStringList { "k" });
    QCOMPARE(text.Encoding(), TTextEncoding::Utf16LE);
}

void TestTextLines::unknownLegacyCodecIsRejected()
{
    QVERIFY_THROWS_EXCEPTION(EEncodingError, TTextLines::SetLegacyCodecName("no-such-codepage"));
    QCOMPARE(TTextLines::LegacyCodecName(), QByteArray("GB18030"));
}

QTEST_GUILESS_MAIN(TestTextLines)
#include "tst_textlines.moc"
