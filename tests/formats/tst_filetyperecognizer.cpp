/*
 * Checks TFileTypeRecognizer with a data table. Each row gives a file name, the extension the
 * recognizer must report, and whether the name must count as SRT, SSA or ASS. The test slot gives
 * the name to a fresh recognizer and compares every query against the row. IsSsaOrAssFile has no
 * column of its own; it must equal the SSA flag or the ASS flag.
 */
#include "TestMain.h"
#include "formats/FileTypeRecognizer.h"

#include <QTest>

class TestFileTypeRecognizer : public QObject {
    Q_OBJECT

private slots:
    void classifiesByExtension_data();
    void classifiesByExtension();
};

void TestFileTypeRecognizer::classifiesByExtension_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<bool>("srt");
    QTest::addColumn<bool>("ssa");
    QTest::addColumn<bool>("ass");

    QTest::newRow("srt") << "/home/u/movie.srt" << ".srt" << true << false << false;
    // Case is ignored: ".SRT" and ".Ass" match like their lower-case forms, and the extension is
    // reported with its case unchanged.
    QTest::newRow("upper case SRT") << "/home/u/movie.SRT" << ".SRT" << true << false << false;
    QTest::newRow("mixed case Ass") << "movie.Ass" << ".Ass" << false << false << true;
    QTest::newRow("ssa") << "movie.ssa" << ".ssa" << false << true << false;
    // Only the text after the last dot counts, so "movie.srt.ass" is ASS and not SRT.
    QTest::newRow("last dot counts") << "movie.srt.ass" << ".ass" << false << false << true;
    QTest::newRow("chinese name") << QString::fromUtf8("/字幕/电影.srt") << ".srt" << true << false << false;
    QTest::newRow("txt") << "movie.txt" << ".txt" << false << false << false;
    QTest::newRow("no dot") << "movie" << "" << false << false << false;
    QTest::newRow("empty") << "" << "" << false << false << false;
    // The dot in the folder name gives no extension, because the last path part "movie" has none.
    QTest::newRow("dot only in folder") << "/home/u/subs.srt/movie" << "" << false << false << false;
    // A trailing dot gives the extension "." on its own, which matches no type.
    QTest::newRow("trailing dot") << "movie.srt." << "." << false << false << false;
    // A name made only of a dot and "srt" still has the extension ".srt".
    QTest::newRow("hidden file named .srt") << "/home/u/.srt" << ".srt" << true << false << false;
    QTest::newRow("longer extension") << "movie.srtx" << ".srtx" << false << false << false;
    // A character that merely resembles the letter, or folds to it, must not be taken for it; only
    // the plain letters match.
    QTest::newRow("non-ASCII long s is no s") << QString::fromUtf8("movie.ſrt") << QString::fromUtf8(".ſrt")
                                              << false << false << false;
}

void TestFileTypeRecognizer::classifiesByExtension()
{
    QFETCH(QString, fileName);
    QFETCH(QString, extension);
    QFETCH(bool, srt);
    QFETCH(bool, ssa);
    QFETCH(bool, ass);

    TFileTypeRecognizer recognizer;
    recognizer.SetFileName(fileName);
    QCOMPARE(recognizer.Extension(), extension);
    QCOMPARE(recognizer.IsSrtFile(), srt);
    QCOMPARE(recognizer.IsSsaFile(), ssa);
    QCOMPARE(recognizer.IsAssFile(), ass);
    QCOMPARE(recognizer.IsSsaOrAssFile(), ssa || ass);
}

CUEMILL_TEST_GUILESS_MAIN(TestFileTypeRecognizer)
#include "tst_filetyperecognizer.moc"
