/*
 * Drives TSrtActionCommander through its commands (new, open, reopen, save, save-as, export,
 * auto-save, history moves and time location) under Qt Test, and checks the resulting flags,
 * history steps, file bytes and table view. Each test builds its own commander. The Open helper
 * writes bytes into the per-test temporary directory before calling ExecuteOpenFile, so every path
 * a test touches lies inside that directory. Prepare reaches the lifecycle start states through
 * the commands alone. Each data-driven test has a *_data function whose named rows the same-named
 * test reads back with QFETCH.
 */
#include "HistorySteps.h"
#include "SrtFixture.h"
#include "SrtRecords.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "commands/SrtActionCommander.h"
#include "formats/SrtSubTitleFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Prefixed to an SRT input so saveRenumbersWholeTableAndKeepsView can check that a save writes the
// byte order mark back.
const QByteArray Utf8Bom("\xEF\xBB\xBF");
// Always put in front by the Utf16LE helper below, so UTF-16 inputs and expected outputs carry the
// same two-byte mark.
const QByteArray Utf16LEBom("\xFF\xFE");

// Numbered out of order: a save must write 1, 2, 3 in time order.
const QByteArray Unnumbered = "9\r\n00:00:03,000 --> 00:00:04,000\r\nB\r\n\r\n"
                              "5\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n"
                              "2\r\n00:00:05,000 --> 00:00:06,000\r\nC\r\n";
// The three records of Unnumbered, sorted by start time and numbered 1, 2, 3, with no blank line
// after the last one. Tests compare a saved file against this byte for byte.
const QByteArray Renumbered = "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n"
                              "2\r\n00:00:03,000 --> 00:00:04,000\r\nB\r\n\r\n"
                              "3\r\n00:00:05,000 --> 00:00:06,000\r\nC\r\n";

// Two dialogue lines in reverse time order, with centisecond times. openFile expects them as
// "first", "second", so the reader orders them by start time. Opening this marks the document new.
const QByteArray Script = "[Script Info]\r\nScriptType: v4.00+\r\n\r\n[Events]\r\n"
                          "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n"
                          "Dialogue: 0,0:00:03.00,0:00:04.00,Default,,0,0,0,,second\r\n"
                          "Dialogue: 0,0:00:01.50,0:00:02.25,Default,,0,0,0,,first\r\n";

// Decodes the UTF-8 bytes to a QString, re-encodes them as UTF-16 little-endian and puts the mark
// in front. The same helper builds both the files written to disk and the expected results, so
// comparisons stay byte for byte.
QByteArray Utf16LE(const QByteArray &utf8)
{
    QStringEncoder encoder(QStringEncoder::Utf16LE);
    return Utf16LEBom + QByteArray(encoder.encode(QString::fromUtf8(utf8)));
}

// Edit, set and Post on the live table's current record. The post counts as a change (IsModified
// true, IsHistorySaved false), but no history step is added until ExecuteAddCurrentToHistory is
// called.
void EditCurrent(TSrtActionCommander &commander, const QString &text)
{
    TSrtSubTitleDataTable &table = *commander.SrtSubTitle();
    table.Edit();
    table.SetCurrentContent(text);
    table.Post();
}

// Start states for lifecycle. The Changed variants add one recorded record on top of the matching
// Clean state.
enum TStart { NewClean, NewChanged, SrtClean, SrtChanged, AssClean, AssChanged };
enum TAction { actPost, actDelete, actUndo, actSave, actSaveAs };

} // namespace

// Registers both enums with Qt's meta-type system so they can be QTest data columns and be read
// with QFETCH.
Q_DECLARE_METATYPE(TStart)
Q_DECLARE_METATYPE(TAction)

class TestActionCommander : public QObject {
    Q_OBJECT

private slots:
    void init();

    void constructionAndNewFile();
    void openFile_data();
    void openFile();
    void lifecycle_data();
    void lifecycle();
    void saveOfNewFileIsRefused();
    void saveRenumbersWholeTableAndKeepsView();
    void saveAfterUndoDropsRedo();
    void saveOfRecordedEmptyTableAddsNoStep();
    void historyMovesCountAsChanges();
    void autoSave_data();
    void autoSave();
    void failedOpenKeepsOpenFile_data();
    void failedOpenKeepsOpenFile();
    void incompleteReadingGuardsTheFile_data();
    void incompleteReadingGuardsTheFile();
    void reopenReadsInTheChosenEncoding();
    void saveAsInAnotherEncodingKeepsTheOldOneOnFailure();
    void documentEncodingOfNewFilesAndScripts();
    void exportWritesTheDocumentsEncoding();
    void failedSaveUndoesFrame_data();
    void failedSaveUndoesFrame();
    void locatorReadsRecordedSteps();
    void locateTimeMovesLiveCursor_data();
    void locateTimeMovesLiveCursor();
    void locateTimeSeesUnrecordedEdits();

private:
    // Joins a name to the temporary directory. A name with a subfolder, such as "own/a.srt", is
    // joined unchanged.
    QString Path(const QString &name) const { return FDir->filePath(name); }
    // Writes the bytes under the name and opens them.
    void Open(TSrtActionCommander &commander, const QString &name, const QByteArray &bytes);
    void Prepare(TSrtActionCommander &commander, TStart start);

    // Replaced in init before every test function. Destroying the previous QTemporaryDir removes
    // its directory along with the files written there.
    std::unique_ptr<QTemporaryDir> FDir;
};

// Qt Test runs init before each test function, so no file or folder from one test is seen by the
// next.
void TestActionCommander::init()
{
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
}

void TestActionCommander::Open(TSrtActionCommander &commander, const QString &name, const QByteArray &bytes)
{
    // The file must be written before it is opened. A failed QVERIFY returns from this helper
    // only, not from the caller.
    QVERIFY(WriteAll(Path(name), bytes));
    commander.ExecuteOpenFile(Path(name));
}

void TestActionCommander::constructionAndNewFile()
{
    // A commander that was only constructed has no history step yet, so IsHistorySaved is false.
    // While there is no step, the time locator reads the live table.
    TSrtActionCommander commander;
    QVERIFY(commander.IsNew());
    QVERIFY(!commander.IsModified());
    QVERIFY(!commander.IsHistorySaved());
    QVERIFY(!commander.AutoSave());
    QCOMPARE(commander.SubTitle(), static_cast<TDataTable *>(commander.SrtSubTitle()));
    QCOMPARE(commander.TimeLocateTable(), commander.SrtSubTitle());

    // The events are attached from the start.
    AddSrtRecord(*commander.SrtSubTitle(), 1, "00:00:01,000", "00:00:02,000", "x");
    QVERIFY(commander.IsModified());
    commander.SrtSubTitle()->SetFilter("content = 'y'");
    commander.SrtSubTitle()->SetFiltered(true);

    // Auto-save is switched on and a filter is left set, so the test can check that ExecuteNewFile
    // clears the filter and that a new document cannot auto-save even with the switch on.
    commander.SetAutoSave(true);
    TSrtSubTitleDataTable *live = commander.SrtSubTitle();
    // The same table object is kept and emptied rather than replaced, as the pointer comparison
    // shows. Exactly one step is recorded, so neither undo nor redo is possible.
    commander.ExecuteNewFile();
    QCOMPARE(commander.SrtSubTitle(), live);
    QCOMPARE(live->RecordCount(), 0);
    QVERIFY(!live->Filtered());
    QVERIFY(live->Filter().isEmpty());
    QVERIFY(commander.FileName().isEmpty());
    QVERIFY(commander.IsNew());
    QVERIFY(!commander.IsModified());
    QVERIFY(commander.IsHistorySaved());
    QVERIFY(!commander.CanAutoSave());
    QCOMPARE(Steps(commander), QStringList{"新建"});
    QVERIFY(!commander.HistoryManager()->CanGoToPrevStep());
    QVERIFY(!commander.HistoryManager()->CanGoToNextStep());
    QVERIFY(!live->ControlsDisabled());
}

void TestActionCommander::openFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("isNew");
    QTest::addColumn<QStringList>("texts");
    // The reader is chosen by extension. An unknown extension is read as SRT, and the upper-case
    // ".ASS" shows the check ignores case. Scripts open as new documents, because ExecuteSaveFile
    // refuses them.
    QTest::newRow("srt") << "a.srt" << Unnumbered << false << QStringList{"A", "B", "C"};
    QTest::newRow("unknown extension read as srt") << "a.txt" << Unnumbered << false << QStringList{"A", "B", "C"};
    QTest::newRow("ass, upper case") << "a.ASS" << Script << true << QStringList{"first", "second"};
    QTest::newRow("ssa") << "a.ssa" << Script << true << QStringList{"first", "second"};
}

void TestActionCommander::openFile()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, isNew);
    QFETCH(QStringList, texts);
    TSrtActionCommander commander;
    // The commander first holds an unrelated recorded document, so the test proves that opening
    // replaces both the content and the whole history with a single step.
    commander.ExecuteNewFile();
    AddSrtRecord(*commander.SrtSubTitle(), 1, "00:09:00,000", "00:09:01,000", "old");
    commander.ExecuteAddCurrentToHistory("编辑");

    Open(commander, name, bytes);
    QCOMPARE(SrtTexts(*commander.SrtSubTitle()), texts);
    // After an open the cursor stands on the first record in time order.
    QCOMPARE(commander.SrtSubTitle()->RecNo(), 1);
    QCOMPARE(commander.FileName(), Path(name));
    QCOMPARE(commander.IsNew(), isNew);
    QVERIFY(!commander.IsModified());
    QVERIFY(commander.IsHistorySaved());
    QCOMPARE(Steps(commander), QStringList{"打开"});
    QVERIFY(!commander.HistoryManager()->CanGoToPrevStep());
    VerifyBalanced(*commander.SrtSubTitle());

    // A post after opening both modifies the document and takes it out of step with the history.
    EditCurrent(commander, "edited");
    QVERIFY(commander.IsModified());
    QVERIFY(!commander.IsHistorySaved());
}

// Each start state is reached through the commands alone; "clean" SRT starts have a history
// of three steps so that an undo is possible.
void TestActionCommander::Prepare(TSrtActionCommander &commander, TStart start)
{
    // SrtClean ends with three steps (open, the recorded edit, and the step the save appends), a
    // saved file and no change. AssClean has the single open step. NewClean has only the new-file
    // step, which is why no lifecycle row undoes from it.
    switch (start) {
    case NewClean:
    case NewChanged:
        commander.ExecuteNewFile();
        break;
    case SrtClean:
    case SrtChanged:
        Open(commander, "a.srt", Unnumbered);
        EditCurrent(commander, "edited");
        commander.ExecuteAddCurrentToHistory("编辑");
        commander.ExecuteSaveFile();
        break;
    case AssClean:
    case AssChanged:
        Open(commander, "a.ass", Script);
        break;
    }
    // Record number 7 is added and recorded at once. The document is then modified but in step
    // with the history, which is what the check in lifecycle expects of the Changed states.
    if (start == NewChanged || start == SrtChanged || start == AssChanged) {
        AddSrtRecord(*commander.SrtSubTitle(), 7, "00:09:00,000", "00:09:01,000", "added");
        commander.ExecuteAddCurrentToHistory("编辑");
    }
}

void TestActionCommander::lifecycle_data()
{
    QTest::addColumn<TStart>("start");
    QTest::addColumn<TAction>("action");
    QTest::addColumn<bool>("isNew");
    QTest::addColumn<bool>("isModified");
    QTest::addColumn<bool>("historySaved");
    // Each row gives the flags after one action. Every undo row leaves the document modified but
    // in step with the history, even "file: undo", which lands on a step that was saved. Posts and
    // deletes are not recorded, so they leave the history out of step. Save as always ends new,
    // modified and history-out-of-step status alike.
    QTest::newRow("new: post") << NewClean << actPost << true << true << false;
    QTest::newRow("new: save as") << NewClean << actSaveAs << false << false << true;
    QTest::newRow("new changed: undo") << NewChanged << actUndo << true << true << true;
    QTest::newRow("new changed: save as") << NewChanged << actSaveAs << false << false << true;
    QTest::newRow("file: post") << SrtClean << actPost << false << true << false;
    QTest::newRow("file: delete") << SrtClean << actDelete << false << true << false;
    QTest::newRow("file: undo") << SrtClean << actUndo << false << true << true;
    QTest::newRow("file changed: save") << SrtChanged << actSave << false << false << true;
    QTest::newRow("file changed: save as") << SrtChanged << actSaveAs << false << false << true;
    QTest::newRow("file changed: undo") << SrtChanged << actUndo << false << true << true;
    QTest::newRow("script: post") << AssClean << actPost << true << true << false;
    QTest::newRow("script: delete") << AssClean << actDelete << true << true << false;
    QTest::newRow("script changed: undo") << AssChanged << actUndo << true << true << true;
    QTest::newRow("script changed: save as") << AssChanged << actSaveAs << false << false << true;
}

void TestActionCommander::lifecycle()
{
    QFETCH(TStart, start);
    QFETCH(TAction, action);
    QFETCH(bool, isNew);
    QFETCH(bool, isModified);
    QFETCH(bool, historySaved);
    TSrtActionCommander commander;
    Prepare(commander, start);
    // Confirms Prepare reached the intended state before the action is applied.
    QCOMPARE(commander.IsModified(), start == NewChanged || start == SrtChanged || start == AssChanged);

    TSrtSubTitleDataTable &live = *commander.SrtSubTitle();
    switch (action) {
    case actPost:
        AddSrtRecord(live, 8, "00:10:00,000", "00:10:01,000", "posted");
        break;
    case actDelete:
        live.Delete();
        break;
    case actUndo:
        // Must succeed: every undo row starts from at least two steps (NewChanged 2, SrtClean 3,
        // SrtChanged 4, AssChanged 2).
        QVERIFY(commander.ExecuteGoToPrevHistoryStep());
        break;
    case actSave:
        commander.ExecuteSaveFile();
        break;
    case actSaveAs:
        // Saving under an SRT name makes even an opened script a saved, no-longer-new file that
        // later saves can reuse.
        commander.ExecuteSaveFileAs(Path("saved.srt"));
        QCOMPARE(commander.FileName(), Path("saved.srt"));
        QVERIFY(QFileInfo::exists(Path("saved.srt")));
        break;
    }
    QCOMPARE(commander.IsNew(), isNew);
    QCOMPARE(commander.IsModified(), isModified);
    QCOMPARE(commander.IsHistorySaved(), historySaved);
}

// Refused before anything happens: no renumbering, no step, no flag changed.
void TestActionCommander::saveOfNewFileIsRefused()
{
    TSrtActionCommander commander;
    Open(commander, "a.ass", Script);
    // The first round refuses an unchanged script. The second round edits first and checks that
    // the refusal keeps the modified flag and the out-of-step history exactly as they were.
    for (bool changed : {false, true}) {
        if (changed)
            EditCurrent(commander, "edited");
        // Captured after any edit, because EditCurrent adds no step and the refused save must add
        // none either.
        const QStringList steps = Steps(commander);
        try {
            commander.ExecuteSaveFile();
            QFAIL("a new file was saved");
        } catch (const EInvalidOperation &error) {
            // The exact message is checked, not just the exception type.
            QCOMPARE(error.Message(), QStringLiteral("新建文件不能使用保存命令。请改用另存为命令。"));
        }
        QVERIFY(commander.IsNew());
        QCOMPARE(commander.IsModified(), changed);
        QCOMPARE(commander.IsHistorySaved(), !changed);
        QCOMPARE(Steps(commander), steps);
        // The script on disk is byte for byte untouched.
        QCOMPARE(ReadAll(Path("a.ass")), Script);
        VerifyBalanced(*commander.SrtSubTitle());
    }
}

// Filtered or not, every record is written, numbered in time order; the filter and the
// focused record come back. The file keeps the encoding it was opened in.
void TestActionCommander::saveRenumbersWholeTableAndKeepsView()
{
    TSrtActionCommander commander;
    // Unnumbered read in time order gives A, B, C (old numbers 5, 9, 2). The filter hides A, so
    // the view is B, C and record 2 of that view is C.
    Open(commander, "a.srt", Utf8Bom + Unnumbered);
    TSrtSubTitleDataTable &live = *commander.SrtSubTitle();
    live.SetFilter("content <> 'A'");
    live.SetFiltered(true);
    live.SetRecNo(2);
    EditCurrent(commander, "C");   // posted, the same text

    commander.ExecuteSaveFile();
    // The hidden A is written too. The old numbers 5, 9, 2 become 1, 2, 3, and the UTF-8 mark is
    // kept.
    QCOMPARE(ReadAll(Path("a.srt")), Utf8Bom + Renumbered);
    QCOMPARE(Steps(commander), QStringList({"打开", "整理序号"}));
    QVERIFY(!commander.IsModified());
    QVERIFY(commander.IsHistorySaved());
    QVERIFY(live.Filtered());
    QCOMPARE(live.Filter(), QStringLiteral("content <> 'A'"));
    QCOMPARE(SrtTexts(live), QStringList({"B", "C"}));
    QCOMPARE(live.RecNo(), 2);
    VerifyBalanced(live);
    // The newest history snapshot holds the renumbered records, shown as number|start|end|text.
    QCOMPARE(SrtRecords(*commander.HistoryManager()->HistorySubTitles().back()),
             QStringList({"1|00:00:01,000|00:00:02,000|A", "2|00:00:03,000|00:00:04,000|B",
                          "3|00:00:05,000|00:00:06,000|C"}));
}

void TestActionCommander::saveAfterUndoDropsRedo()
{
    TSrtActionCommander commander;
    // Steps grow to open, x and y. The undo returns to the x step and leaves the y step available
    // as redo.
    Open(commander, "a.srt", Renumbered);
    EditCurrent(commander, "x");
    commander.ExecuteAddCurrentToHistory("编辑");
    EditCurrent(commander, "y");
    commander.ExecuteAddCurrentToHistory("编辑");
    QVERIFY(commander.ExecuteGoToPrevHistoryStep());
    QVERIFY(commander.HistoryManager()->CanGoToNextStep());

    // The redo step is dropped before the renumbering step is appended. That gives three steps,
    // with the synchronised step being the new third one.
    commander.ExecuteSaveFile();
    QCOMPARE(Steps(commander), QStringList({"打开", "编辑", "整理序号"}));
    QVERIFY(!commander.HistoryManager()->CanGoToNextStep());
    QCOMPARE(commander.HistoryManager()->SynchronousStepNo(), 3);
    // The file holds the undone-to text x, not y.
    QVERIFY(ReadAll(Path("a.srt")).contains("\r\nx\r\n"));
}

void TestActionCommander::saveOfRecordedEmptyTableAddsNoStep()
{
    TSrtActionCommander commander;
    // Save-as over a file with content writes zero bytes, and the empty table adds no renumbering
    // step.
    commander.ExecuteNewFile();
    QVERIFY(WriteAll(Path("empty.srt"), "old content"));
    commander.ExecuteSaveFileAs(Path("empty.srt"));
    QCOMPARE(Steps(commander), QStringList{"新建"});
    QCOMPARE(ReadAll(Path("empty.srt")), QByteArray());
    QVERIFY(!commander.IsNew());
    QVERIFY(!commander.IsModified());

    // The file is changed on disk behind the commander. A plain save still overwrites it with
    // nothing and adds no step.
    QVERIFY(WriteAll(Path("empty.srt"), "changed on disk"));
    commander.ExecuteSaveFile();
    QCOMPARE(Steps(commander), QStringList{"新建"});
    QCOMPARE(ReadAll(Path("empty.srt")), QByteArray());
}

// A successful move marks the content modified even when it lands on the saved step; one
// that goes nowhere changes nothing.
void TestActionCommander::historyMovesCountAsChanges()
{
    TSrtActionCommander commander;
    // The first record becomes x without being recorded. The save records it through the
    // renumbering step, giving two steps.
    Open(commander, "a.srt", Renumbered);
    EditCurrent(commander, "x");
    commander.ExecuteSaveFile();
    QCOMPARE(Steps(commander), QStringList({"打开", "整理序号"}));

    // A redo from the last step returns false and leaves the flag alone.
    QVERIFY(!commander.ExecuteGoToNextHistoryStep());
    QVERIFY(!commander.IsModified());
    QVERIFY(commander.ExecuteGoToPrevHistoryStep());
    QVERIFY(commander.IsModified());
    QCOMPARE(SrtTexts(*commander.SrtSubTitle()).first(), QStringLiteral("A"));

    // The flag is reset by hand so that each following move is seen to set it on its own.
    commander.SetIsModified(false);
    QVERIFY(commander.ExecuteGoToNextHistoryStep());
    QVERIFY(commander.IsModified());
    QCOMPARE(SrtTexts(*commander.SrtSubTitle()).first(), QStringLiteral("x"));

    commander.SetIsModified(false);
    // Row 1 of the history table is the open step, so going to the current history step restores A
    // and leaves content and history in step.
    commander.HistoryManager()->HistoryDataTable()->SetRecNo(1);
    QVERIFY(commander.ExecuteGoToCurrentHistoryStep());
    QVERIFY(commander.IsModified());
    QVERIFY(commander.IsHistorySaved());
    QCOMPARE(SrtTexts(*commander.SrtSubTitle()).first(), QStringLiteral("A"));
}

void TestActionCommander::autoSave_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("autoSave");
    QTest::addColumn<bool>("change");
    QTest::addColumn<bool>("saved");
    // Only an opened SRT file with a change and the switch on is written. A script is new and the
    // new file has no name, so neither is saved.
    QTest::newRow("srt, changed") << "a.srt" << Unnumbered << true << true << true;
    QTest::newRow("srt, switched off") << "a.srt" << Unnumbered << false << true << false;
    QTest::newRow("srt, unchanged") << "a.srt" << Unnumbered << true << false << false;
    QTest::newRow("script opened") << "a.ass" << Script << true << true << false;
    QTest::newRow("new file") << QString() << QByteArray() << true << true << false;
}

void TestActionCommander::autoSave()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, autoSave);
    QFETCH(bool, change);
    QFETCH(bool, saved);
    TSrtActionCommander commander;
    if (name.isEmpty())
        commander.ExecuteNewFile();
    else
        Open(commander, name, bytes);
    commander.SetAutoSave(autoSave);
    if (change)
        AddSrtRecord(*commander.SrtSubTitle(), 4, "00:00:07,000", "00:00:08,000", "D");
    const QStringList steps = Steps(commander);

    // When nothing may be saved, the call returns without throwing and changes neither the file,
    // the steps nor the flag.
    commander.ExecuteAutoSave();
    if (saved) {
        QCOMPARE(ReadAll(Path(name)), Renumbered + "\r\n4\r\n00:00:07,000 --> 00:00:08,000\r\nD\r\n");
        QCOMPARE(Steps(commander), steps + QStringList{"整理序号"});
        QVERIFY(!commander.IsModified());
    } else {
        // The new-file row has no path to compare.
        if (!name.isEmpty())
            QCOMPARE(ReadAll(Path(name)), bytes);
        QCOMPARE(Steps(commander), steps);
        QCOMPARE(commander.IsModified(), change);
    }
    VerifyBalanced(*commander.SrtSubTitle());
}

void TestActionCommander::failedOpenKeepsOpenFile_data()
{
    QTest::addColumn<QString>("name");
    // Each row names something that cannot be read as subtitles: a missing path, a folder with a
    // subtitle extension, or a file of binary bytes.
    QTest::newRow("missing srt") << "missing.srt";
    QTest::newRow("missing ass") << "missing.ass";
    QTest::newRow("folder named like srt") << "folder.srt";
    QTest::newRow("folder named like ssa") << "folder.ssa";
    QTest::newRow("binary file") << "binary.srt";
}

// The open file, its flags, its history and its encoding stay; the events stay attached, so
// the user goes on editing, recording and saving as before.
void TestActionCommander::failedOpenKeepsOpenFile()
{
    QFETCH(QString, name);
    // The folders and the binary file are made for every row, and only the row's own name is
    // opened. The explicit length 24 keeps the embedded zero bytes in the QByteArray.
    QVERIFY(QDir(FDir->path()).mkpath("folder.srt"));
    QVERIFY(QDir(FDir->path()).mkpath("folder.ssa"));
    QVERIFY(WriteAll(Path("binary.srt"), QByteArray("\x7F" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0\x3E\0\x01\0\0\0", 24)
                                             + QByteArray(64, '\x01')));
    TSrtActionCommander commander;
    // The state that must survive is a UTF-16LE file, a recorded edit of A to x, a later
    // unrecorded edit to "unrecorded", and the cursor on record 2.
    Open(commander, "a.srt", Utf16LE(Renumbered));
    EditCurrent(commander, "x");
    commander.ExecuteAddCurrentToHistory("编辑");
    EditCurrent(commander, "unrecorded");
    TSrtSubTitleDataTable &live = *commander.SrtSubTitle();
    live.SetRecNo(2);
    TSrtSubTitleDataTable *locatorTable = commander.TimeLocateTable();

    // The test accepts any ECuemillError, because the rows fail in different ways.
    bool refused = false;
    try {
        commander.ExecuteOpenFile(Path(name));
    } catch (const ECuemillError &) {
        refused = true;
    }
    QVERIFY(refused);
    QCOMPARE(commander.FileName(), Path("a.srt"));
    // The unrecorded text is still in place, and the synchronised step stays 2.
    QCOMPARE(SrtTexts(live), QStringList({"unrecorded", "B", "C"}));
    QCOMPARE(live.RecNo(), 2);
    QVERIFY(!commander.IsNew());
    QVERIFY(commander.IsModified());
    QVERIFY(!commander.IsHistorySaved());
    QCOMPARE(Steps(commander), QStringList({"打开", "编辑"}));
    QCOMPARE(commander.HistoryManager()->SynchronousStepNo(), 2);
    QCOMPARE(commander.TimeLocateTable(), locatorTable);
    VerifyBalanced(live);

    // After the refusal the commander still works: the unrecorded text is recorded, saved, and
    // record 2 (B) is edited and saved again.
    commander.ExecuteAddCurrentToHistory("编辑");
    QCOMPARE(Steps(commander), QStringList({"打开", "编辑", "编辑"}));
    commander.ExecuteSaveFile();
    QVERIFY(!commander.IsModified());
    EditCurrent(commander, "after");
    QVERIFY(commander.IsModified());
    QVERIFY(!commander.IsHistorySaved());
    commander.ExecuteSaveFile();
    QByteArray expected = Renumbered;
    expected.replace("\r\nA\r\n", "\r\nunrecorded\r\n").replace("\r\nB\r\n", "\r\nafter\r\n");
    // Both saves keep the encoding of the file opened before the failed open.
    QCOMPARE(ReadAll(Path("a.srt")), Utf16LE(expected));
}

void TestActionCommander::incompleteReadingGuardsTheFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("nothingRead");
    // 0xFF is inserted five bytes before the end: before the last character, whose three UTF-8
    // bytes plus CRLF make the final five. 0xFF can never appear in UTF-8, so the reading is
    // incomplete while the record is still partly read.
    QByteArray stray = QString::fromUtf8("1\r\n00:00:01,000 --> 00:00:02,000\r\n我们明天去看电影吧\r\n").toUtf8();
    stray.insert(stray.size() - 5, '\xFF');
    QTest::newRow("undecodable byte") << stray << false;
    // A NUL inside the text also counts as an incomplete reading that still read something.
    QTest::newRow("NUL") << QByteArray("1\r\n00:00:01,000 --> 00:00:02,000\r\na") + '\0' + "b\r\n" << false;
    QTest::newRow("text without subtitles") << QByteArray("just a note\r\n") << true;
}

// Save would write the damage over the file: it is refused until the user agrees, auto-save
// stays off, and a save that goes through ends the guard.
void TestActionCommander::incompleteReadingGuardsTheFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, nothingRead);
    TSrtActionCommander commander;
    Open(commander, "damaged.srt", bytes);
    // The incomplete reading sets the overwrite guard, and NothingRead tells apart a file with no
    // subtitles at all.
    QVERIFY(!commander.Reading().IsComplete());
    QCOMPARE(commander.Reading().NothingRead, nothingRead);
    QVERIFY(commander.IsOverwriteGuarded());

    AddSrtRecord(*commander.SrtSubTitle(), 7, "00:00:09,000", "00:00:10,000", "new");
    // The document is modified and auto-save is on, yet CanAutoSave stays false. The auto-save
    // writes nothing and the plain save throws, so the damaged bytes stay on disk.
    commander.SetAutoSave(true);
    QVERIFY(commander.IsModified());
    QVERIFY(!commander.CanAutoSave());
    commander.ExecuteAutoSave();
    QVERIFY_THROWS_EXCEPTION(EInvalidOperation, commander.ExecuteSaveFile());
    QCOMPARE(ReadAll(Path("damaged.srt")), bytes);

    // After AcceptOverwrite the save goes through, the file is rewritten, and the reading counts
    // as complete, which clears the guard.
    commander.AcceptOverwrite();
    commander.ExecuteSaveFile();
    QVERIFY(ReadAll(Path("damaged.srt")) != bytes);
    QVERIFY(commander.Reading().IsComplete());
    QVERIFY(!commander.IsOverwriteGuarded());

    // Opened again, and saved under another name instead.
    Open(commander, "damaged2.srt", bytes);
    QVERIFY(commander.IsOverwriteGuarded());
    // Saving under another name also ends the guard and leaves the damaged original untouched.
    commander.ExecuteSaveFileAs(Path("copy.srt"));
    QVERIFY(!commander.IsOverwriteGuarded());
    QCOMPARE(ReadAll(Path("damaged2.srt")), bytes);
}

void TestActionCommander::reopenReadsInTheChosenEncoding()
{
    TSrtActionCommander commander;
    // Reopening with no file open is refused.
    QVERIFY_THROWS_EXCEPTION(EInvalidOperation, commander.ExecuteReopenFile(TTextEncoding::Utf8));
    QStringEncoder big5("Big5");
    // The Big5 bytes end without a line break after the text.
    const QByteArray bytes = "1\r\n00:00:01,000 --> 00:00:02,000\r\n" + QByteArray(big5.encode(QString::fromUtf8("中文")));
    Open(commander, "big5.srt", bytes);
    // This unrecorded edit must be thrown away by the reopen: one step afterwards, not modified.
    EditCurrent(commander, "x");

    // Reading again in the chosen encoding decodes the text correctly, sets the document encoding,
    // and makes the reading complete.
    commander.ExecuteReopenFile(TTextEncoding::CodePage("Big5"));

    QCOMPARE(SrtTexts(*commander.SrtSubTitle()), QStringList{QString::fromUtf8("中文")});
    QCOMPARE(commander.FileEncoding(), TTextEncoding::CodePage("Big5"));
    QVERIFY(commander.Reading().IsComplete());
    QVERIFY(!commander.IsModified());
    QCOMPARE(Steps(commander), QStringList{"打开"});
    commander.ExecuteSaveFile();
    // Unchanged, the file is saved as it was read, without a break after its last line.
    QCOMPARE(ReadAll(Path("big5.srt")), bytes);
}

void TestActionCommander::saveAsInAnotherEncodingKeepsTheOldOneOnFailure()
{
    TSrtActionCommander commander;
    const QByteArray utf8 = QString::fromUtf8("1\r\n00:00:01,000 --> 00:00:02,000\r\n字幕\r\n").toUtf8();
    Open(commander, "utf8.srt", utf8);

    // Save-as in UTF-16LE converts the file and makes UTF-16LE the document's encoding.
    commander.ExecuteSaveFileAsEncoding(Path("utf16.srt"), TTextEncoding::Utf16LE);
    QCOMPARE(ReadAll(Path("utf16.srt")), Utf16LE(utf8));
    QCOMPARE(commander.FileEncoding(), TTextEncoding(TTextEncoding::Utf16LE));

    // windows-1252 is a single-byte Latin code page that cannot encode these characters. The
    // save-as throws EEncodingError, keeps the encoding and the file name, and creates no file.
    QVERIFY_THROWS_EXCEPTION(EEncodingError, commander.ExecuteSaveFileAsEncoding(Path("latin.srt"),
                                                                               TTextEncoding::CodePage("windows-1252")));
    QCOMPARE(commander.FileEncoding(), TTextEncoding(TTextEncoding::Utf16LE));
    QCOMPARE(commander.FileName(), Path("utf16.srt"));
    QVERIFY(!QFileInfo::exists(Path("latin.srt")));
}

// Before any file is read a new document is UTF-8; afterwards it keeps the encoding of the file
// read last, a script opened as SRT included.
void TestActionCommander::documentEncodingOfNewFilesAndScripts()
{
    TSrtActionCommander commander;
    commander.ExecuteNewFile();
    // With nothing read yet the document is UTF-8, and the save writes no byte order mark.
    QCOMPARE(commander.FileEncoding(), TTextEncoding(TTextEncoding::Utf8));
    AddSrtRecord(*commander.SrtSubTitle(), 1, "00:00:01,000", "00:00:02,000", QString::fromUtf8("字幕"));
    commander.ExecuteSaveFileAs(Path("new.srt"));
    QCOMPARE(ReadAll(Path("new.srt")), QString::fromUtf8("1\r\n00:00:01,000 --> 00:00:02,000\r\n字幕\r\n").toUtf8());

    QByteArray script = Script;
    // Only the second dialogue's text is replaced by GB18030 bytes, so the file's encoding is
    // chosen from that one line.
    script.replace("second", Encoded(QString::fromUtf8("我们明天去看电影吧。"), "GB18030"));
    Open(commander, "gb.ass", script);
    QCOMPARE(commander.FileEncoding(), TTextEncoding::CodePage("GB18030"));
    // A new document keeps the encoding of the script read last.
    commander.ExecuteNewFile();
    QCOMPARE(commander.FileEncoding(), TTextEncoding::CodePage("GB18030"));
}

// An export is written in the document's encoding unless another is given, with the message a
// save gives for a character the encoding lacks.
void TestActionCommander::exportWritesTheDocumentsEncoding()
{
    TSrtActionCommander commander;
    const QByteArray utf8 = QString::fromUtf8("1\r\n00:00:01,000 --> 00:00:02,000\r\n字幕\r\n").toUtf8();
    Open(commander, "utf16.srt", Utf16LE(utf8));
    // Both the SRT and the SSA export are written in the document's UTF-16LE encoding with its
    // mark.
    commander.ExecuteExportFile(Path("out.srt"), {1});
    QCOMPARE(ReadAll(Path("out.srt")), Utf16LE(utf8));
    commander.ExecuteExportFile(Path("out.ssa"), {1});
    QVERIFY(ReadAll(Path("out.ssa")).startsWith(Utf16LEBom));
    QVERIFY(ReadAll(Path("out.ssa")).contains(Encoded(QString::fromUtf8("字幕"), "UTF-16LE")));

    // An explicit encoding applies to this export only; the document's encoding stays UTF-16LE.
    commander.ExecuteExportFile(Path("gb.srt"), {1}, TTextEncoding::CodePage("GB18030"));
    QCOMPARE(ReadAll(Path("gb.srt")), Encoded(QString::fromUtf8(utf8), "GB18030"));
    QCOMPARE(commander.FileEncoding(), TTextEncoding(TTextEncoding::Utf16LE));

    try {
        commander.ExecuteExportFile(Path("latin.srt"), {1}, TTextEncoding::CodePage("windows-1252"));
        QFAIL("the export did not fail");
    } catch (const EEncodingError &error) {
        // The message must contain the same fixed phrase a failed save gives, and no file is left
        // behind.
        QVERIFY2(QString::fromUtf8(error.what()).contains(QStringLiteral("文件未被改动")), error.what());
    }
    QVERIFY(!QFileInfo::exists(Path("latin.srt")));
}

void TestActionCommander::failedSaveUndoesFrame_data()
{
    QTest::addColumn<QString>("target");   // empty: save to the file's own name
    // Three ways the write fails: a missing folder, a target that is a folder, and the file's own
    // folder deleted before a plain save.
    QTest::newRow("save as into a missing folder") << "missing/b.srt";
    QTest::newRow("save as onto a folder") << "folder";
    QTest::newRow("save, own folder gone") << QString();
}

// The filter, the focus and the display updates are as before, open pairs of the caller
// included; nothing about the file changes; the user can edit and save elsewhere.
void TestActionCommander::failedSaveUndoesFrame()
{
    QFETCH(QString, target);
    QVERIFY(QDir(FDir->path()).mkpath("folder"));
    QVERIFY(QDir(FDir->path()).mkpath("own"));
    TSrtActionCommander commander;
    Open(commander, "own/a.srt", Unnumbered);
    TSrtSubTitleDataTable &live = *commander.SrtSubTitle();
    live.SetFilter("content <> 'A'");
    live.SetFiltered(true);
    // The view shows B, C with C current. RememberPosition and BackupFilter open the caller's own
    // pairs, which the failed save must leave at one each.
    live.SetRecNo(2);
    live.RememberPosition();
    live.BackupFilter();
    // The whole folder, a.srt included, is removed, so a plain save has nowhere to write.
    if (target.isEmpty())
        QVERIFY(QDir(Path("own")).removeRecursively());

    bool fileError = false;
    try {
        if (target.isEmpty())
            commander.ExecuteSaveFile();
        else
            commander.ExecuteSaveFileAs(Path(target));
    } catch (const EFileError &) {
        fileError = true;
    }
    // The failure surfaces as EFileError in every row.
    QVERIFY(fileError);
    QVERIFY(live.Filtered());
    QCOMPARE(live.Filter(), QStringLiteral("content <> 'A'"));
    QCOMPARE(SrtTexts(live), QStringList({"B", "C"}));
    QCOMPARE(live.RecNo(), 2);
    QVERIFY(!live.ControlsDisabled());
    QCOMPARE(live.SavedPositionCount(), 1);
    QCOMPARE(live.BackupedFilterCount(), 1);
    // No edit is left open, the display updates are enabled again, and the file name and flags are
    // unchanged.
    QCOMPARE(live.State(), TDataSetState::dsBrowse);
    QCOMPARE(commander.FileName(), Path("own/a.srt"));
    QVERIFY(!commander.IsNew());
    QVERIFY(commander.IsModified());
    QVERIFY(QFileInfo(Path("folder")).isDir());

    // The caller closes its own pairs, then edits C, records it, and saves to a writable name. The
    // output is renumbered with C replaced.
    live.RestoreFilter();
    live.ReturnRememberedPosition();
    EditCurrent(commander, "edited");
    commander.ExecuteAddCurrentToHistory("编辑");
    commander.ExecuteSaveFileAs(Path("b.srt"));
    QVERIFY(!commander.IsModified());
    QCOMPARE(commander.FileName(), Path("b.srt"));
    QByteArray expected = Renumbered;
    expected.replace("\r\nC\r\n", "\r\nedited\r\n");
    QCOMPARE(ReadAll(Path("b.srt")), expected);
    QCOMPARE(SrtTexts(live), QStringList({"B", "edited"}));
    VerifyBalanced(live);
}

// The player queries see recorded steps only: the newest snapshot, the restored one after
// a move, the live table while there is no step.
void TestActionCommander::locatorReadsRecordedSteps()
{
    TSrtActionCommander commander;
    Open(commander, "a.srt", Renumbered);
    TSrtHistoryManager &history = *commander.HistoryManager();
    // Right after an open, the locator table is the newest history snapshot.
    QCOMPARE(commander.TimeLocateTable(), history.HistorySubTitles().back().get());

    EditCurrent(commander, "A2");
    // A spans 1–2 s, so 1.5 s falls in it. The unrecorded edit is not seen until it is recorded.
    QCOMPARE(commander.ExecuteGetDisplayingSubtitle(1.5), QStringLiteral("A"));
    commander.ExecuteAddCurrentToHistory("编辑");
    QCOMPARE(commander.TimeLocateTable(), history.HistorySubTitles().back().get());
    QCOMPARE(commander.ExecuteGetDisplayingSubtitle(1.5), QStringLiteral("A2"));

    // After the undo, the locator reads the first snapshot, which is the restored step.
    QVERIFY(commander.ExecuteGoToPrevHistoryStep());
    QCOMPARE(commander.TimeLocateTable(), history.HistorySubTitles().front().get());
    QCOMPARE(commander.ExecuteGetDisplayingSubtitle(1.5), QStringLiteral("A"));

    EditCurrent(commander, "A3");
    // With no step left, the locator falls back to the live table and sees the unrecorded A3.
    commander.ExecuteClearHistory();
    QCOMPARE(commander.TimeLocateTable(), commander.SrtSubTitle());
    QCOMPARE(commander.ExecuteGetDisplayingSubtitle(1.5), QStringLiteral("A3"));
}

void TestActionCommander::locateTimeMovesLiveCursor_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("startRecNo");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("recNo");
    // Records are A 1–2 s, B 3–4 s and C 5–6 s. At 3.5 s B is shown. 2.5 s falls in the gap and
    // goes to the next record, B. 0.2 s is before the first record and goes to A. 3.0 s is B's own
    // start, so the cursor stays.
    QTest::newRow("to the shown subtitle") << QString() << 1 << 3.5 << 2;
    QTest::newRow("gap goes to the next") << QString() << 3 << 2.5 << 2;
    QTest::newRow("before the first") << QString() << 3 << 0.2 << 1;
    QTest::newRow("already current") << QString() << 2 << 3.0 << 2;
    // C at 5.5 s is hidden by the filter, so the cursor stays on A and no move is signalled.
    QTest::newRow("beyond the filtered view") << "content = 'A'" << 1 << 5.5 << 1;
    // Number 2 of the unfiltered records is B, of the filtered view C.
    QTest::newRow("filtered: the shown record") << "content <> 'A'" << 2 << 3.5 << 1;
    QTest::newRow("filtered: the last shown") << "content <> 'A'" << 1 << 5.5 << 2;
}

void TestActionCommander::locateTimeMovesLiveCursor()
{
    QFETCH(QString, filter);
    QFETCH(int, startRecNo);
    QFETCH(double, seconds);
    QFETCH(int, recNo);
    TSrtActionCommander commander;
    Open(commander, "a.srt", Renumbered);
    TSrtSubTitleDataTable &live = *commander.SrtSubTitle();
    if (!filter.isEmpty()) {
        live.SetFilter(filter);
        live.SetFiltered(true);
    }
    live.SetRecNo(startRecNo);
    // Counts CurrentChanged: exactly one emission when the cursor moves, none when it stays.
    QSignalSpy moves(&live, &TDataTable::CurrentChanged);

    commander.ExecuteLocateTime(seconds);
    QCOMPARE(live.RecNo(), recNo);
    QCOMPARE(moves.count(), recNo == startRecNo ? 0 : 1);
    // Locating a time never marks the document modified.
    QVERIFY(!commander.IsModified());
}

// A start time changed by hand and not yet recorded already counts: the snapshot still has
// the old order, where number 1 would name another record.
void TestActionCommander::locateTimeSeesUnrecordedEdits()
{
    TSrtActionCommander commander;
    Open(commander, "a.srt", Renumbered);
    TSrtSubTitleDataTable &live = *commander.SrtSubTitle();
    // C is moved to 0.5–0.9 s by hand, which makes it first in time. The post is not recorded, so
    // the snapshot keeps C third.
    live.SetRecNo(3);
    live.Edit();
    live.SetCurrentTimeFrom(QStringLiteral("00:00:00,500"));
    live.SetCurrentTimeTo(QStringLiteral("00:00:00,900"));
    live.Post();
    QVERIFY(!commander.IsHistorySaved());

    // 0.7 s finds C and 1.5 s finds A, so the lookup uses the live times, not the snapshot's
    // order.
    commander.ExecuteLocateTime(0.7);
    QCOMPARE(live.CurrentContent(), QStringLiteral("C"));
    commander.ExecuteLocateTime(1.5);
    QCOMPARE(live.CurrentContent(), QStringLiteral("A"));
}

CUEMILL_TEST_GUILESS_MAIN(TestActionCommander)
#include "tst_actioncommander.moc"
