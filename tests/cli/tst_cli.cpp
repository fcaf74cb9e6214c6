/*
 * Runs the built command-line tool as a child process and checks its exit codes, messages and
 * written files for convert, check, info and --help. `Run` removes `DISPLAY` and sets `LC_ALL` to
 * choose the message language, Chinese unless a test passes another locale, so each test can
 * compare text in a known language. The tests expect exit code 0 for success, 1 when a file has
 * problems and 2 for bad arguments or a file that cannot be read or must not be overwritten.
 */
#include "TestFiles.h"
#include "TestMain.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// SRT input with CRLF line endings, an ampersand and an italic tag, so each conversion shows how
// that format escapes or keeps markup.
const QByteArray Srt = "1\r\n00:00:01,000 --> 00:00:02,500\r\nHello & <i>world</i>\r\n\r\n"
                       "2\r\n00:00:03,000 --> 00:00:04,000\r\nBye\r\n";

struct TRun {
    // Stays -1 whenever the process did not end normally, so a crash fails every exit-code
    // comparison.
    int ExitCode = -1;
    QString Out;
    QString Err;
};

TRun Run(const QStringList &arguments, const QByteArray &lang = "zh_CN.UTF-8")
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removing `DISPLAY` makes the tool run with no graphical display available.
    environment.remove(QStringLiteral("DISPLAY"));
    // `LC_ALL` overrides every other locale variable, so the locale chosen here wins over the
    // user's environment.
    environment.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(lang));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(CUEMILL_CLI), arguments);
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

class TestCli : public QObject {
    Q_OBJECT

private slots:
    void convertsManyFilesAndReportsTheOneThatFails();
    void neverOverwritesWithoutForce();
    void convertShiftsAndChoosesFormatByOutputName();
    void checkExitsOneOnErrors();
    void infoDescribesTheFile();
    void helpInBothLanguagesAndBadArgumentsExitTwo();
};

void TestCli::convertsManyFilesAndReportsTheOneThatFails()
{
    QTemporaryDir dir;
    QStringList inputs;
    for (int i = 0; i < 5; ++i) {
        inputs << dir.filePath(QStringLiteral("in%1.srt").arg(i));
        QVERIFY(WriteAll(inputs.back(), Srt));
    }
    // The missing file goes third, between real inputs, so the test shows that conversion carries
    // on past a failure. All five real inputs must still be written, while the run exits 2 and
    // names the missing file.
    inputs.insert(2, dir.filePath(QStringLiteral("missing.srt")));
    const QString out = dir.filePath(QStringLiteral("out"));
    QDir().mkpath(out);
    const TRun run = Run(QStringList{QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("vtt"),
                                     QStringLiteral("--out-dir"), out} + inputs);
    QCOMPARE(run.ExitCode, 2);
    QVERIFY2(run.Err.contains(QStringLiteral("missing.srt")), qPrintable(run.Err));
    for (int i = 0; i < 5; ++i) {
        const QByteArray vtt = ReadAll(QDir(out).filePath(QStringLiteral("in%1.vtt").arg(i)));
        // VTT output uses a dot before the milliseconds and keeps CRLF endings. It escapes & as
        // &amp; but keeps the italic tag.
        QVERIFY2(vtt.startsWith("WEBVTT\r\n\r\n00:00:01.000 --> 00:00:02.500\r\nHello &amp; <i>world</i>\r\n"), vtt.constData());
    }
}

void TestCli::neverOverwritesWithoutForce()
{
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("a.srt"));
    const QString output = dir.filePath(QStringLiteral("a.sbv"));
    QVERIFY(WriteAll(input, Srt));
    QVERIFY(WriteAll(output, "keep me"));
    // There is no -o or --out-dir, so the output lands beside the input with the target's
    // extension, which makes a.sbv the file at risk.
    const QStringList arguments{QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("sbv"), input};
    TRun run = Run(arguments);
    // The first run must refuse, point to --force and leave the existing bytes untouched.
    QCOMPARE(run.ExitCode, 2);
    QVERIFY2(run.Err.contains(QStringLiteral("--force")), qPrintable(run.Err));
    QCOMPARE(ReadAll(output), QByteArray("keep me"));
    run = Run(arguments + QStringList{QStringLiteral("--force")});
    QCOMPARE(run.ExitCode, 0);
    // SBV writes each time as h:mm:ss.mmm, joins the two times with a comma and keeps the text
    // raw.
    QCOMPARE(ReadAll(output), QByteArray("0:00:01.000,0:00:02.500\r\nHello & <i>world</i>\r\n\r\n0:00:03.000,0:00:04.000\r\nBye\r\n"));
}

void TestCli::convertShiftsAndChoosesFormatByOutputName()
{
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("a.txt"));
    QVERIFY(WriteAll(input, Srt));
    // Nothing names the target format except the .lrc extension, and the .txt input still reads as
    // SRT.
    const QString output = dir.filePath(QStringLiteral("b.lrc"));
    const TRun run = Run({QStringLiteral("convert"), QStringLiteral("--shift"), QStringLiteral("-0.5"), QStringLiteral("-o"),
                          output, input});
    QCOMPARE(run.ExitCode, 0);
    // The warning about precision lost to hundredths of a second reaches stderr, and the run still
    // exits 0.
    QVERIFY2(run.Err.contains(QStringLiteral("百分之一秒")), qPrintable(run.Err));   // the drops, told before writing
    // Shifted by -0.5 s, 1.000 becomes 0.50 and 2.500 becomes 2.00. The empty line at 2.00 marks
    // where "Hello" ends, because an LRC line carries only a start time.
    QVERIFY2(ReadAll(output).startsWith("[00:00.50]Hello & <i>world</i>\r\n[00:02.00]\r\n[00:02.50]Bye\r\n"),
             ReadAll(output).constData());
}

void TestCli::checkExitsOneOnErrors()
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.srt"));
    const QString bad = dir.filePath(QStringLiteral("bad.srt"));
    QVERIFY(WriteAll(good, Srt));
    // A start after the end makes this record an error, so checking it alongside the good file
    // exits 1.
    QVERIFY(WriteAll(bad, "1\r\n00:00:05,000 --> 00:00:04,000\r\nbackwards\r\n"));
    QCOMPARE(Run({QStringLiteral("check"), good}).ExitCode, 0);
    const TRun run = Run({QStringLiteral("check"), good, bad});
    QCOMPARE(run.ExitCode, 1);
    QVERIFY2(run.Out.contains(QStringLiteral("bad.srt:1 00:00:05,000 错误")), qPrintable(run.Out));
    // A limit turned off is not checked.
    QCOMPARE(Run({QStringLiteral("check"), QStringLiteral("--min-duration"), QStringLiteral("5000"), good}).ExitCode, 0);
}

void TestCli::infoDescribesTheFile()
{
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("a.vtt"));
    QVERIFY(WriteAll(input, "WEBVTT\n\n00:01.000 --> 00:02.000\nx\n\nbroken --> line\ny\n\n00:03.000 --> 00:09.000\nz\n"));
    const TRun run = Run({QStringLiteral("info"), input});
    QCOMPARE(run.ExitCode, 1);
    for (const QString &piece : {QStringLiteral("格式：WebVTT"), QStringLiteral("字幕数：2"),
                                 QStringLiteral("时间范围：00:00:01,000 - 00:00:09,000"), QStringLiteral("第 6 行")})
        QVERIFY2(run.Out.contains(piece), qPrintable(run.Out));
}

void TestCli::helpInBothLanguagesAndBadArgumentsExitTwo()
{
    const TRun chinese = Run({QStringLiteral("--help")});
    QCOMPARE(chinese.ExitCode, 0);
    QVERIFY(chinese.Out.contains(QStringLiteral("用法")) && chinese.Out.contains(QStringLiteral("退出码")));
    const TRun english = Run({QStringLiteral("--help")}, "en_US.UTF-8");
    QVERIFY(english.Out.contains(QStringLiteral("Usage")) && english.Out.contains(QStringLiteral("Exit status")));
    QVERIFY(english.Out.contains(QStringLiteral("Formats: srt, ssa")));
    // Matches any Han character, so English output must contain none.
    static const QRegularExpression han(QStringLiteral("\\p{Han}"));
    QVERIFY2(!han.match(english.Out).hasMatch(), qPrintable(english.Out));
    // Errors from the command line and from the layers below speak the same language.
    const TRun unknown = Run({QStringLiteral("frobnicate")}, "de_DE.UTF-8");
    // Under a German locale the unknown-command message comes out in English.
    QCOMPARE(unknown.Err, QStringLiteral("cuemill-cli: unknown command “frobnicate” (available: convert, check, info; see --help)\n"));
    // The open failure comes from below the command-line layer, yet it must also be English with
    // no Han characters.
    const TRun missing = Run({QStringLiteral("info"), QStringLiteral("/nonexistent/a.srt")}, "en_US.UTF-8");
    QCOMPARE(missing.ExitCode, 2);
    QVERIFY2(missing.Err.contains(QStringLiteral("Cannot open the file")) && !han.match(missing.Err).hasMatch(),
             qPrintable(missing.Err));
    QCOMPARE(Run({QStringLiteral("convert"), QStringLiteral("a.srt")}).ExitCode, 2);   // no target format
    // Under the default Chinese locale an unknown command still exits 2.
    QCOMPARE(Run({QStringLiteral("frobnicate")}).ExitCode, 2);
}

CUEMILL_TEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
