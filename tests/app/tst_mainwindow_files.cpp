/*
 * Tests how the main window opens damaged, binary and differently encoded subtitle files, how it
 * reopens or saves a file in a chosen encoding, and how the recovery keeper holds a copy of
 * unsaved work and offers it after the window goes away without closing. ChangeAndWaitForTheCopy
 * makes an unsaved change and waits for TRecoveryKeeper::CopyWritten. RunKilledChild is the body
 * of a child run of this same binary, chosen by KilledChildVariable, which ends itself with
 * SIGKILL once the copy is written. The fake dialog object supplies scripted answers, file names
 * and dialog callbacks and records each box and dialog shown.
 */
#include "TestMain.h"
#include "app/tst_mainwindow_fixture.h"

#include "app/dialogs/EncodingDialog.h"
#include "app/grid/EditPanel.h"
#include "app/grid/SubTitleGrid.h"
#include "app/recovery/RecoveryKeeper.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QStringEncoder>

#include <csignal>
#include <unistd.h>

namespace {

// A realistic Chinese SRT file, long enough for the charset detector.
const QString Chinese = QString::fromUtf8("1\r\n00:00:01,000 --> 00:00:02,000\r\n我们明天去看电影吧。\r\n\r\n"
                                          "2\r\n00:00:03,000 --> 00:00:04,000\r\n好的，几点见面？\r\n");

// Makes a change that is not saved and waits until the recovery copy holds it: a new record,
// and text typed into another record and not yet posted. False when no copy came.
bool ChangeAndWaitForTheCopy(TWindowFixture &fixture)
{
    TfrmMain &window = *fixture.Window;
    // The quiet time is set and the spy attached before any change, so a CopyWritten emission that
    // follows the changes is still counted.
    window.Recovery().SetQuietTime(20);
    QSignalSpy written(&window.Recovery(), &TRecoveryKeeper::CopyWritten);
    fixture.Run(TActionId::actNewRec);
    window.SubTitleGrid()->FocusRow(0);
    TypeInto(window.EditPanel()->ContentMemo(), QStringLiteral("香"));
    // wait returns false when no copy is written within 5000 ms.
    return written.wait(5000);
}

// Its presence makes the binary run as the child; its value is the folder that holds movie.srt.
const char *const KilledChildVariable = "CUEMILL_KILLED_CHILD_DIR";

// The child of copySurvivesAKill: opens the folder's movie.srt, changes it, waits for the copy
// and dies by SIGKILL. Returning at all means no copy was written.
int RunKilledChild()
{
    const QDir dir(qEnvironmentVariable(KilledChildVariable));
    TWindowFixture fixture;
    // Dialogs keeps a raw pointer to the fake before the window takes ownership of it, so the
    // fixture can still script and inspect it.
    auto dialogs = std::make_unique<TFakeDialogs>();
    fixture.Dialogs = dialogs.get();
    // The ini file and the recovery folder lie inside the folder the parent passed, where the
    // parent's next window looks for the copy.
    fixture.Window = std::make_unique<TfrmMain>(QStringList{QStringLiteral("cuemill"), dir.filePath(QStringLiteral("movie.srt"))},
                                                dir.filePath(QStringLiteral("cuemill.ini")), std::move(dialogs),
                                                std::make_unique<TFakeMediaPlayer>(),
                                                dir.filePath(QStringLiteral("recovery")));
    fixture.Window->show();
    QCoreApplication::processEvents();
    if (ChangeAndWaitForTheCopy(fixture))
        ::kill(::getpid(), SIGKILL);
    return 1;
}

} // namespace

// Files the reader could not read completely, files that are no text, the encodings the
// window shows and lets the user choose, and the copy of unsaved work kept for a crash.
class TestMainWindowFiles : public QObject {
    Q_OBJECT

private slots:
    void incompleteFileIsReportedAndGuarded_data();
    void incompleteFileIsReportedAndGuarded();
    void binaryFileIsRefusedAndTheWindowStays();
    void statusBarShowsTheEncoding_data();
    void statusBarShowsTheEncoding();
    void reopenWithEncodingPreviewsBeforeReplacing();
    void saveAsWithEncodingWritesTheChosenOne();
    void recoveryCopyLastsWhileWorkIsUnsaved();
    void crashedSessionIsOfferedAtTheNextStart_data();
    void crashedSessionIsOfferedAtTheNextStart();
    void copySurvivesAKill();
};

void TestMainWindowFiles::incompleteFileIsReportedAndGuarded_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("told");
    QByteArray stray = Chinese.toUtf8();
    stray.insert(stray.indexOf("\r\n\r\n") - 3, '\xFF');
    QTest::newRow("undecodable byte") << stray << QString::fromUtf8("第一处在第 3 行");
    QByteArray nul = Chinese.toUtf8();
    nul.insert(nul.indexOf("2\r\n"), '\0');
    QTest::newRow("NUL") << nul << QString::fromUtf8("空字符（NUL，第一个在第 5 行）");
    QTest::newRow("no subtitle in it") << QByteArray("a note, not subtitles\r\n")
                                       << QString::fromUtf8("没有读出任何字幕");
}

// The user is told on opening, the status bar says so, and Save asks before it writes over the
// file: Cancel and No (a cancelled Save As) leave the file as it was, Yes writes it.
void TestMainWindowFiles::incompleteFileIsReportedAndGuarded()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, told);
    TWindowFixture fixture;
    TfrmMain &window = fixture.Show();
    const QString file = fixture.Path(QStringLiteral("damaged.srt"));
    QVERIFY(WriteAll(file, bytes));
    fixture.Dialogs->Files << file;
    fixture.Run(TActionId::actOpenFile);

    QCOMPARE(fixture.Dialogs->Boxes.size(), 1);
    QCOMPARE(fixture.Dialogs->Boxes[0].Icon, QMessageBox::Warning);
    QCOMPARE(fixture.Dialogs->Boxes[0].Caption, QStringLiteral("打开文件"));
    QVERIFY2(fixture.Dialogs->Boxes[0].Text.contains(told), qPrintable(fixture.Dialogs->Boxes[0].Text));
    // The status bar's reading field marks the file as not completely read.
    QCOMPARE(window.ReadingText(), QStringLiteral("未完整读出"));

    // The new record leaves unsaved changes, so Save has something to write.
    fixture.Run(TActionId::actNewRec);
    // Cancel and No each leave the file's bytes as they were. Only No opened a save dialog, and
    // with no file name queued it was cancelled, as the file dialog list shows.
    for (auto answer : {QMessageBox::Cancel, QMessageBox::No}) {
        fixture.Dialogs->Answers << answer;
        fixture.Run(TActionId::actSaveFile);
        QCOMPARE(fixture.Dialogs->Boxes.last().Caption, QStringLiteral("保存"));
        QVERIFY(fixture.Dialogs->Boxes.last().Text.contains(QStringLiteral("覆盖")));
        QCOMPARE(ReadAll(file), bytes);
    }
    QCOMPARE(fixture.Dialogs->FileDialogs, (QList<QString>{QStringLiteral("dlgOpen"), QStringLiteral("dlgSave")}));

    // Yes writes over the damaged file, clears the modified flag and empties the reading field.
    fixture.Dialogs->Answers << QMessageBox::Yes;
    fixture.Run(TActionId::actSaveFile);
    QVERIFY(ReadAll(file) != bytes);
    QVERIFY(!fixture.Commander().IsModified());
    QVERIFY(window.ReadingText().isEmpty());
}

void TestMainWindowFiles::binaryFileIsRefusedAndTheWindowStays()
{
    TWindowFixture fixture;
    const QString words = fixture.WriteSrt(QStringLiteral("words.srt"), {QStringLiteral("一"), QStringLiteral("二")});
    TfrmMain &window = fixture.Show({words});
    // A 16-byte header followed by 200 bytes that i * 7 % 32 keeps below 32, all control codes.
    QByteArray picture("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);
    for (int i = 0; i < 200; ++i)
        picture += char(i * 7 % 32);
    const QString binary = fixture.Path(QStringLiteral("picture.srt"));
    QVERIFY(WriteAll(binary, picture));
    fixture.Dialogs->Files << binary;
    fixture.Run(TActionId::actOpenFile);

    QCOMPARE(fixture.Dialogs->Boxes.size(), 1);
    QCOMPARE(fixture.Dialogs->Boxes[0].Icon, QMessageBox::Critical);
    QVERIFY2(fixture.Dialogs->Boxes[0].Text.contains(QString::fromUtf8("不是文本文件")),
             qPrintable(fixture.Dialogs->Boxes[0].Text));
    // After refusing the file, the window keeps the earlier file's name, its status text and its
    // records, and leaves the binary file unchanged.
    QCOMPARE(fixture.Commander().FileName(), words);
    QCOMPARE(window.StatusText(), QStringLiteral("words.srt"));
    QCOMPARE(SrtTexts(fixture.Table()), (QStringList{QStringLiteral("一"), QStringLiteral("二")}));
    QCOMPARE(ReadAll(binary), picture);
}

void TestMainWindowFiles::statusBarShowsTheEncoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::newRow("UTF-8") << Chinese.toUtf8() << QStringLiteral("UTF-8");
    QTest::newRow("GB18030") << Encoded(Chinese, "GB18030") << QString::fromUtf8("简体中文（GB18030）");
    // UTF-16LE is written with its byte-order mark in front.
    QTest::newRow("UTF-16LE") << "\xFF\xFE" + Encoded(Chinese, "UTF-16LE") << QStringLiteral("UTF-16LE");
}

void TestMainWindowFiles::statusBarShowsTheEncoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    TWindowFixture fixture;
    const QString file = fixture.Path(QStringLiteral("file.srt"));
    QVERIFY(WriteAll(file, bytes));
    TfrmMain &window = fixture.Show({file});
    // Each encoding is detected on opening and named in the status bar, with no warning and an
    // empty reading field.
    QCOMPARE(window.EncodingText(), shown);
    QVERIFY(window.ReadingText().isEmpty());
    QVERIFY(fixture.Dialogs->Boxes.isEmpty());
}

// Cancelled, the dialog changes nothing; accepted, it shows the first lines in the picked
// encoding before the file is read again in it.
void TestMainWindowFiles::reopenWithEncodingPreviewsBeforeReplacing()
{
    TWindowFixture fixture;
    const QString file = fixture.Path(QStringLiteral("big5.srt"));
    const QByteArray bytes = "1\r\n00:00:01,000 --> 00:00:02,000\r\n" + Encoded(QString::fromUtf8("中文字幕"), "Big5");
    QVERIFY(WriteAll(file, bytes));
    TfrmMain &window = fixture.Show({file});
    const QStringList before = SrtTexts(fixture.Table());

    // With no dialog callback queued, the encoding dialog ends cancelled and the table keeps its
    // texts.
    fixture.Run(TActionId::actReopenWithEncoding);
    QCOMPARE(fixture.Dialogs->ModalDialogs, QList<QString>{QStringLiteral("dlgEncoding")});
    QCOMPARE(SrtTexts(fixture.Table()), before);

    QString preview;
    fixture.Dialogs->DialogAnswers << [&](QDialog &dialog) {
        auto &encodings = static_cast<TEncodingDialog &>(dialog);
        // If Big5 cannot be selected, the callback rejects, and the checks below then fail.
        if (!encodings.SelectEncoding(TTextEncoding::CodePage("Big5")))
            return int(QDialog::Rejected);
        preview = encodings.Preview()->toPlainText();
        return int(QDialog::Accepted);
    };
    fixture.Run(TActionId::actReopenWithEncoding);

    // The preview shows the file's first lines decoded as Big5, with LF line ends.
    QCOMPARE(preview, QString::fromUtf8("1\n00:00:01,000 --> 00:00:02,000\n中文字幕"));
    QCOMPARE(SrtTexts(fixture.Table()), QStringList{QString::fromUtf8("中文字幕")});
    QCOMPARE(window.EncodingText(), QString::fromUtf8("繁体中文（Big5）"));
    // Reading the file again in the new encoding replaces the table without adding a step, and the
    // file itself is not written.
    QCOMPARE(fixture.Steps(), QStringList{QStringLiteral("打开")});
    QCOMPARE(ReadAll(file), bytes);
}

void TestMainWindowFiles::saveAsWithEncodingWritesTheChosenOne()
{
    TWindowFixture fixture;
    const QString file = fixture.Path(QStringLiteral("utf8.srt"));
    QVERIFY(WriteAll(file, Chinese.toUtf8()));
    TfrmMain &window = fixture.Show({file});
    fixture.Dialogs->DialogAnswers << [](QDialog &dialog) {
        static_cast<TEncodingDialog &>(dialog).SelectEncoding(TTextEncoding::Utf16BE);
        return int(QDialog::Accepted);
    };
    const QString target = fixture.Path(QStringLiteral("utf16.srt"));
    fixture.Dialogs->Files << target;
    fixture.Run(TActionId::actSaveFileAsEncoding);

    // The proposed name is the opened file's base name with a copy suffix.
    QCOMPARE(fixture.Dialogs->Proposals.last(), QStringLiteral("utf8-副本"));
    // The target starts with the UTF-16BE byte-order mark, and the window now reports that
    // encoding while the source file stays UTF-8.
    QCOMPARE(ReadAll(target), "\xFE\xFF" + Encoded(Chinese, "UTF-16BE"));
    QCOMPARE(window.EncodingText(), QStringLiteral("UTF-16BE"));
    QCOMPARE(ReadAll(file), Chinese.toUtf8());
}

// Written after changes, gone after a save; written again, gone after a clean close.
void TestMainWindowFiles::recoveryCopyLastsWhileWorkIsUnsaved()
{
    TWindowFixture fixture;
    TfrmMain &window = fixture.Show({fixture.WriteSrt(QStringLiteral("movie.srt"), {QStringLiteral("一")})});
    // The copy's name is known before any change and must lie in the fixture's recovery folder.
    const QString copy = window.Recovery().CopyFileName();
    QVERIFY(copy.startsWith(fixture.RecoveryFolder()));

    QVERIFY(ChangeAndWaitForTheCopy(fixture));
    QVERIFY(QFileInfo::exists(copy));
    fixture.Run(TActionId::actSaveFile);
    // Saving removes the copy.
    QVERIFY(!QFileInfo::exists(copy));

    QVERIFY(ChangeAndWaitForTheCopy(fixture));
    QVERIFY(QFileInfo::exists(copy));
    fixture.Dialogs->Answers << QMessageBox::No;   // drop the changes
    window.close();
    // Closing with the changes dropped removes the copy as well.
    QVERIFY(!QFileInfo::exists(copy));
}

void TestMainWindowFiles::crashedSessionIsOfferedAtTheNextStart_data()
{
    QTest::addColumn<bool>("restore");
    QTest::newRow("restored") << true;
    QTest::newRow("declined") << false;
}

// The window goes away without closing, as in a crash; the next one offers the work, with the
// file's name and the copy's time. The copy holds every record, those a filter hid included.
void TestMainWindowFiles::crashedSessionIsOfferedAtTheNextStart()
{
    QFETCH(bool, restore);
    TWindowFixture fixture;
    const QString movie = fixture.WriteSrt(QStringLiteral("movie.srt"), {QStringLiteral("一"), QStringLiteral("二")});
    const QByteArray onDisk = ReadAll(movie);
    fixture.Show({movie});
    // The filter hides the second record before the change, so the restored table below shows that
    // the copy kept it.
    fixture.Commander().ExecuteFilter(fmInclude, false, QStringLiteral("一"));
    QVERIFY(ChangeAndWaitForTheCopy(fixture));
    // Destroying the window without closing it leaves the copy on disk.
    fixture.Window.reset();

    // The old fake dialogs died with the window. The new one is kept by reference before ownership
    // moves, so its boxes can be read afterwards.
    fixture.Dialogs = nullptr;
    auto dialogs = std::make_unique<TFakeDialogs>();
    TFakeDialogs &answers = *dialogs;
    answers.Answers << (restore ? QMessageBox::Yes : QMessageBox::No);
    fixture.Window = std::make_unique<TfrmMain>(QStringList{QStringLiteral("cuemill")}, fixture.IniFile(),
                                                std::move(dialogs), std::make_unique<TFakeMediaPlayer>(),
                                                fixture.RecoveryFolder());
    fixture.Window->show();
    QCoreApplication::processEvents();

    QCOMPARE(answers.Boxes.size(), 1);
    QCOMPARE(answers.Boxes[0].Caption, QStringLiteral("恢复未保存的修改"));
    QVERIFY2(answers.Boxes[0].Text.contains(QDir::toNativeSeparators(movie)), qPrintable(answers.Boxes[0].Text));
    QVERIFY(answers.Boxes[0].Text.contains(QDate::currentDate().toString(Qt::ISODate)));
    if (restore) {
        // Restored: the typed 香 on row 0, the empty new record after it, and the hidden 二. The
        // file counts as modified and not new, with a single restore step.
        QCOMPARE(SrtTexts(fixture.Table()), (QStringList{QStringLiteral("香一"), QString(), QStringLiteral("二")}));
        QCOMPARE(fixture.Commander().FileName(), movie);
        QVERIFY(fixture.Commander().IsModified());
        QVERIFY(!fixture.Commander().IsNew());
        QCOMPARE(fixture.Steps(), QStringList{QStringLiteral("恢复")});
    } else {
        // Declining leaves a new, empty document.
        QVERIFY(fixture.Commander().IsNew());
        QCOMPARE(fixture.Table().RecordCount(), 0);
    }
    // The original file is never written, and in both cases no .recovery file remains.
    QCOMPARE(ReadAll(movie), onDisk);
    QCOMPARE(QDir(fixture.RecoveryFolder()).entryList({QStringLiteral("*.recovery")}, QDir::Files).size(), 0);
}

// A second run of this test program edits, waits for the copy and is killed with SIGKILL; the
// copy it leaves behind is offered here.
void TestMainWindowFiles::copySurvivesAKill()
{
    TWindowFixture fixture;
    const QString movie = fixture.WriteSrt(QStringLiteral("movie.srt"), {QStringLiteral("一")});
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(KilledChildVariable), fixture.Dir.path());
    // The child receives the folder and the offscreen platform, so it can run without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {TestMain::RunningName()});
    QVERIFY(child.waitForFinished(60000));
    // A SIGKILL ends the child with CrashExit. A normal exit means it returned without a copy.
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);

    // A fresh window on the same folder finds the child's copy and is answered Yes.
    fixture.Create();
    fixture.Dialogs->Answers << QMessageBox::Yes;
    fixture.Window->show();
    QCoreApplication::processEvents();

    QCOMPARE(fixture.Dialogs->Boxes.size(), 1);
    QVERIFY(fixture.Dialogs->Boxes[0].Text.contains(QDir::toNativeSeparators(movie)));
    // The copy holds the edited first record and the child's empty new record.
    QCOMPARE(SrtTexts(fixture.Table()), (QStringList{QStringLiteral("香一"), QString()}));
    QCOMPARE(fixture.Commander().FileName(), movie);
}

// Started again with KilledChildVariable set, the program is the editor that gets killed.
CUEMILL_TEST_RUN(TestMainWindowFiles, CUEMILL_TEST_APPLICATION_SETUP(QApplication)
                 if (!qEnvironmentVariableIsEmpty(KilledChildVariable)) return RunKilledChild();)

#include "tst_mainwindow_files.moc"
