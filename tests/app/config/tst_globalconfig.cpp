/*
 * Tests the configuration layer. This covers TGlobalConfig loading and saving an INI file that
 * holds the recent-file list, the main window's state and further sections; TIniFile's value
 * quoting; the choice of folder for the file; TRecentFileListManager's list edits; and
 * TWindowStateManager moving bounds and state between the settings and a widget. init gives each
 * test a fresh temporary folder and cleanup deletes it, so no file passes from one test to the
 * next. Save tests compare the exact bytes written, including which lines stay untouched and where
 * new keys and sections go. Load tests read the values back through Summary and compare them with
 * the defaults or an expected string.
 */
#include "TestFiles.h"
#include "TestMain.h"
#include "app/config/GlobalConfig.h"
#include "app/config/IniFile.h"
#include "core/Errors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>
#include <memory>

namespace {

// The sections of the timing checks, the waveform pane and the shot cuts as a save writes them
// with the defaults, after the window's.
QByteArray LaterSections(const QByteArray &lineBreak = "\n")
{
    // Each line is followed by the given line break, so the same sections can be expected in a
    // file that uses LF or one that uses CR LF.
    QByteArray section;
    for (const char *line : {"[TimingChecks]", "MinDurationMs=700", "MaxDurationMs=7000", "MaxCpsFullWidth=15",
                             "MaxCpsHalfWidth=20", "MaxLines=2", "MaxLineFullWidth=16", "MaxLineHalfWidth=42",
                             "ShowTimingColumn=0", "NewSubtitleDurationMs=2000", "NewSubtitleGapMs=100",
                             "[WaveformPane]", "Height=150", "Visible=1", "Spectrogram=0",
                             "[ShotCuts]", "AutoDetect=1", "SnapDistanceFrames=7", "EndGapFrames=2"})
        section += line + lineBreak;
    return section;
}

// Every window value in one line, so a wrong one shows with all the others.
QString Summary(const TMainWindowStateManager &state)
{
    // The field order is fixed and the booleans and the window state are printed as integers. With
    // the defaults this yields DefaultSummary.
    return QStringLiteral("%1,%2 %3x%4 state%5 grid%6 edit%7 auto%8 s2v%9 v2s%10 share%11 history%12")
        .arg(state.Left())
        .arg(state.Top())
        .arg(state.Width())
        .arg(state.Height())
        .arg(int(state.WindowState()))
        .arg(state.SubtitleGridWidth())
        .arg(state.EditPanelHeight())
        .arg(int(state.AutoSave()))
        .arg(int(state.SyncSubToVideo()))
        .arg(int(state.SyncVideoToSub()))
        .arg(state.SubtitleGridShare())
        .arg(state.HistoryHeight());
}

// The values expected whenever nothing usable is read: 860x650 at 0,0, normal state, and every
// flag off.
const QString DefaultSummary = QStringLiteral("0,0 860x650 state0 grid500 edit150 auto0 s2v0 v2s0 share0 history110");

QString BoundsText(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Stands for the main window: logs what is set on it, with the bounds it had at the first call
// (the frame's position and the inner size).
class TFakeMainWindow : public QWidget {
public:
    int SubtitleGridWidth() const { return FGridWidth; }
    void SetSubtitleGridWidth(int value)
    {
        // Logs the window's bounds at the moment the grid width is set. For a top-level widget
        // pos() is the frame's position, and normalGeometry() gives the size the window has when
        // it is not maximised, so the log shows whether the bounds were applied first.
        Calls << QStringLiteral("grid %1 at %2").arg(value).arg(BoundsText(QRect(pos(), normalGeometry().size())));
        FGridWidth = value;
    }
    int EditPanelHeight() const { return FEditHeight; }
    void SetEditPanelHeight(int value)
    {
        Calls << QStringLiteral("edit %1").arg(value);
        FEditHeight = value;
    }
    int SubtitleGridShare() const { return FGridShare; }
    void SetSubtitleGridShare(int value)
    {
        Calls << QStringLiteral("share %1").arg(value);
        FGridShare = value;
    }
    int HistoryHeight() const { return FHistoryHeight; }
    void SetHistoryHeight(int value)
    {
        Calls << QStringLiteral("history %1").arg(value);
        FHistoryHeight = value;
    }
    bool AutoSave() const { return FAutoSave; }
    void SetAutoSave(bool value) { Calls << QStringLiteral("auto %1").arg(int(value)); FAutoSave = value; }
    bool SyncSubToVideo() const { return FSubToVideo; }
    void SetSyncSubToVideo(bool value) { Calls << QStringLiteral("s2v %1").arg(int(value)); FSubToVideo = value; }
    bool SyncVideoToSub() const { return FVideoToSub; }
    void SetSyncVideoToSub(bool value) { Calls << QStringLiteral("v2s %1").arg(int(value)); FVideoToSub = value; }

    // Every setter appends one entry here, in call order, and the test compares the whole list.
    QStringList Calls;

private:
    int FGridWidth = 0;
    int FEditHeight = 0;
    int FGridShare = 0;
    int FHistoryHeight = 0;
    bool FAutoSave = false;
    bool FSubToVideo = false;
    bool FVideoToSub = false;
};

} // namespace

class TestGlobalConfig : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void missingOrDamagedFileGivesDefaults_data();
    void missingOrDamagedFileGivesDefaults();
    void readsNamesInAnyCaseAndValuesAsIntegers();
    void settingsRoundTrip();
    void newFileLayout_data();
    void newFileLayout();
    void savingKeepsOtherContent();
    void untouchedLinesKeepTheirBytes_data();
    void untouchedLinesKeepTheirBytes();
    void manyCopiesOfAKeyAreDroppedInOnePass();
    void homePagesAreWebPagesOnly_data();
    void homePagesAreWebPagesOnly();
    void iniValuesRoundTrip_data();
    void iniValuesRoundTrip();
    void failedSaveIsReported_data();
    void failedSaveIsReported();
    void locationBesideExecutableOrUserFolder_data();
    void locationBesideExecutableOrUserFolder();

    void recentListEdits_data();
    void recentListEdits();
    void loadReadsOneKeyMoreThanTheListHolds();
    void loadDropsVanishedFilesFromListAndFile();
    void loadAppendsAfterListedFiles();

    void restoresBoundsAndState_data();
    void restoresBoundsAndState();
    void storesNormalBoundsAndState_data();
    void storesNormalBoundsAndState();
    void mainWindowValuesAppliedInOrderAndReadBack();
    void boundsAreKeptWithinReach_data();
    void boundsAreKeptWithinReach();

private:
    // Every path lives in the current test's temporary folder.
    QString Path(const QString &name) const { return FDir->filePath(name); }
    QString IniPath() const { return Path(QStringLiteral("cuemill.ini")); }
    // A file that exists, for the recent list.
    QString MakeFileName() const { return MakeFile(QStringLiteral("recent.srt")); }
    // Creates an empty file and returns its path. A test that cannot create its inputs cannot go
    // on, so a failure aborts the run.
    QString MakeFile(const QString &name) const
    {
        const QString path = Path(name);
        if (!WriteAll(path, QByteArray()))
            qFatal("cannot create a test file");
        return path;
    }
    void WriteIni(const QString &text) const
    {
        if (!WriteAll(IniPath(), text.toUtf8()))
            qFatal("cannot write the test configuration");
    }

    // Created anew in init and reset in cleanup, which deletes the folder and everything in it.
    std::unique_ptr<QTemporaryDir> FDir;
};

void TestGlobalConfig::init()
{
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
}

void TestGlobalConfig::cleanup()
{
    FDir.reset();
}

void TestGlobalConfig::missingOrDamagedFileGivesDefaults_data()
{
    QTest::addColumn<QByteArray>("content");

    // 1024 bytes of i * 37 mod 256; 37 is odd, so each run of 256 bytes holds every byte value
    // once. For example, i = 7 gives 259 mod 256 = 3.
    QByteArray garbage;
    for (int i = 0; i < 1024; ++i)
        garbage += char(i * 37 % 256);

    // A null QByteArray means no file is written at all, while the empty row below writes a file
    // of zero bytes; "<folder>" marks that a directory takes the file's place.
    QTest::newRow("no file") << QByteArray();
    QTest::newRow("the path is a folder") << QByteArray("<folder>");
    QTest::newRow("empty file") << QByteArray("");
    QTest::newRow("binary garbage") << garbage;
    // Each value here is expected to fall back to its default: letters, an empty value, a
    // fraction, a hex form, a window state of 7, a number too large for an int, and words instead
    // of digits.
    QTest::newRow("unreadable numbers") << QByteArray("[MainWindowState]\nLeft=abc\nTop=\nWidth=12abc\n"
                                                      "Height=1.5\nWindowState=7\nSubtitleGridWidth=99999999999\n"
                                                      "EditPanelHeight=0x10\nAutoSave=yes\nSyncSubToVideo=true\n"
                                                      "SyncVideoToSub=\n");
    // Keys that appear before any section, or inside another section, must not be read as window
    // values, and an empty [MainWindowState] changes nothing.
    QTest::newRow("values of other sections") << QByteArray("Width=1\nAutoSave=1\n[Other]\nHeight=2\n"
                                                            "SyncSubToVideo=1\n[MainWindowState]\n");
    // Keys with an empty value, a missing path or the root folder must all leave the recent list
    // empty.
    QTest::newRow("recent keys naming no file") << QByteArray("[RecentFiles]\n0=\n1=/no/such/file.srt\n2=/\n");
}

void TestGlobalConfig::missingOrDamagedFileGivesDefaults()
{
    QFETCH(QByteArray, content);
    // Prepares the case: a directory made at the file's path, a file with the given bytes, or
    // nothing at all for the null row.
    if (content == "<folder>")
        QVERIFY(QDir().mkpath(IniPath()));
    else if (!content.isNull())
        QVERIFY(WriteAll(IniPath(), content));

    TGlobalConfig config(IniPath());
    config.LoadConfig();

    QCOMPARE(Summary(config.MainWindowStateManager()), DefaultSummary);
    QCOMPARE(config.RecentFilesManager().Files(), QStringList());
}

void TestGlobalConfig::readsNamesInAnyCaseAndValuesAsIntegers()
{
    // Covers a byte order mark, comments starting with ';' and '#', a section name in lower case
    // with blanks inside the brackets, keys in any case, blanks around '=', a '+' sign, and CR LF
    // breaks.
    QVERIFY(WriteAll(IniPath(), "\xEF\xBB\xBF; a comment\r\n[ mainwindowstate ]\r\n  LEFT = -20 \r\n"
                                "width=+900\r\n# another\r\nWindowState=2\r\nautosave = 2\r\n"
                                "SyncSubToVideo=-1\r\nSyncVideoToSub=0\r\n"));

    TGlobalConfig config(IniPath());
    config.LoadConfig();

    // AutoSave=2 and SyncSubToVideo=-1 both read as on, so any nonzero integer counts as true;
    // keys absent from the file keep their defaults.
    QCOMPARE(Summary(config.MainWindowStateManager()),
             QStringLiteral("-20,0 900x650 state2 grid500 edit150 auto1 s2v1 v2s0 share0 history110"));
}

void TestGlobalConfig::settingsRoundTrip()
{
    // The file names hold a line break, the INI separators '=', ';' and '#', and a trailing quote
    // and blank, all of which must come back unchanged.
    const QStringList recent{MakeFile(QStringLiteral("line\nbreak.srt")),
                             MakeFile(QStringLiteral("第一集 a=b;c#d.srt")),
                             MakeFile(QStringLiteral("ends with quote and blank\" "))};
    TGlobalConfig first(IniPath());
    // AddFileName puts each new name at the front, so adding in reverse order leaves the list in
    // the order of recent.
    for (auto it = recent.crbegin(); it != recent.crend(); ++it)
        first.RecentFilesManager().AddFileName(*it);
    TMainWindowStateManager &state = first.MainWindowStateManager();
    state.SetLeft(-1280);
    state.SetTop(24);
    state.SetWidth(1024);
    state.SetHeight(700);
    // wsMaximized is stored as 2, which is the state2 the comparison below expects.
    state.SetWindowState(wsMaximized);
    state.SetSubtitleGridWidth(420);
    state.SetEditPanelHeight(160);
    state.SetAutoSave(true);
    state.SetSyncVideoToSub(true);
    first.SaveConfig();
    // A second save rewrites the values in place rather than adding lines that read first.
    state.SetWidth(1100);
    state.SetAutoSave(false);
    state.SetSyncSubToVideo(true);
    first.SaveConfig();

    TGlobalConfig second(IniPath());
    second.LoadConfig();

    // Both saves together: the width of 1100, AutoSave off and SyncSubToVideo on come from the
    // second save, and the rest from the first.
    QCOMPARE(Summary(second.MainWindowStateManager()),
             QStringLiteral("-1280,24 1100x700 state2 grid420 edit160 auto0 s2v1 v2s1 share0 history110"));
    QCOMPARE(second.RecentFilesManager().Files(), recent);
}

void TestGlobalConfig::newFileLayout_data()
{
    QTest::addColumn<QStringList>("recent");
    QTest::addColumn<QString>("expected");

    // A window state of wsMinimized is written as WindowState=1. The keys of the window section
    // come in a fixed order, and LaterSections follows it.
    const QString window = QStringLiteral("[MainWindowState]\nLeft=10\nTop=20\nWidth=1000\nHeight=700\n"
                                          "WindowState=1\nSubtitleGridWidth=420\nEditPanelHeight=160\n"
                                          "AutoSave=1\nSyncSubToVideo=0\nSyncVideoToSub=1\n"
                                          "SubtitleGridShare=0\nHistoryHeight=110\n")
                         + QString::fromUtf8(LaterSections());
    // In a new file the recent list comes first, with keys numbered from 0 in list order.
    QTest::newRow("recent files first")
        << QStringList{QStringLiteral("/film/第一集.srt"), QStringLiteral("C:\\subs\\a.srt")}
        << QStringLiteral("[RecentFiles]\n0=/film/第一集.srt\n1=C:\\subs\\a.srt\n") + window;
    QTest::newRow("no recent files") << QStringList() << window;
}

void TestGlobalConfig::newFileLayout()
{
    QFETCH(QStringList, recent);
    QFETCH(QString, expected);
    // The user's configuration folder may not exist yet.
    const QString iniPath = Path(QStringLiteral("config/cuemill/cuemill.ini"));
    TGlobalConfig config(iniPath);
    // AppendFileName adds at the end, so the keys follow the order of the data column.
    for (const QString &fileName : recent)
        config.RecentFilesManager().AppendFileName(fileName);
    TMainWindowStateManager &state = config.MainWindowStateManager();
    state.SetLeft(10);
    state.SetTop(20);
    state.SetWidth(1000);
    state.SetHeight(700);
    state.SetWindowState(wsMinimized);
    state.SetSubtitleGridWidth(420);
    state.SetEditPanelHeight(160);
    state.SetAutoSave(true);
    state.SetSyncVideoToSub(true);

    config.SaveConfig();

    QCOMPARE(QString::fromUtf8(ReadAll(iniPath)), expected);
}

void TestGlobalConfig::savingKeepsOtherContent()
{
    // A hand-written file with a comment, another section, blank lines, a key in lower case, an
    // unknown key and a trailing comment, all of which the save must keep.
    WriteIni(QStringLiteral("; written by hand\n[Other]\nkey=value\n\n[RecentFiles]\n0=/old/a.srt\n"
                            "1=/old/b.srt\n2=/old/c.srt\n\n[MainWindowState]\nwidth=1\nExtra=x\n; end\n"));
    TGlobalConfig config(IniPath());
    // No load takes place, so the list holds only the new file: key 0 is rewritten in place, and
    // keys 1 and 2 of the old file remain as they were.
    config.RecentFilesManager().AddFileName(QStringLiteral("/new/x.srt"));

    config.SaveConfig();

    // The existing width line keeps its lower-case name but gets the value 860. The missing window
    // keys are inserted after the section's last key line and before "; end", and the remaining
    // sections are appended at the end of the file.
    QCOMPARE(QString::fromUtf8(ReadAll(IniPath())),
             QStringLiteral("; written by hand\n[Other]\nkey=value\n\n[RecentFiles]\n0=/new/x.srt\n"
                            "1=/old/b.srt\n2=/old/c.srt\n\n[MainWindowState]\nwidth=860\nExtra=x\nLeft=0\n"
                            "Top=0\nHeight=650\nWindowState=0\nSubtitleGridWidth=500\nEditPanelHeight=150\n"
                            "AutoSave=0\nSyncSubToVideo=0\nSyncVideoToSub=0\nSubtitleGridShare=0\n"
                            "HistoryHeight=110\n; end\n")
                 + QString::fromUtf8(LaterSections()));
}

// A file written by hand or another program: a byte order mark, CR LF breaks, a value in
// another encoding, blanks around an equals sign, no break after the last line.
void TestGlobalConfig::untouchedLinesKeepTheirBytes_data()
{
    // When true, a recent file is added before the save, so a [RecentFiles] section has to be
    // appended to a file that has none.
    QTest::addColumn<bool>("addRecentFile");
    QTest::newRow("nothing changed") << false;
    QTest::newRow("a section added after the last line") << true;
}

void TestGlobalConfig::untouchedLinesKeepTheirBytes()
{
    QFETCH(bool, addRecentFile);
    // The file's last line gets its break once a section follows; the timing checks' always does.
    const QByteArray recent = addRecentFile ? "[RecentFiles]\r\n0=" + MakeFileName().toUtf8() + "\r\n" : QByteArray();
    const QByteArray appended = "\r\n" + recent + LaterSections("\r\n");
    // The file ends without a line break after SyncVideoToSub=0, and it holds a byte order mark, a
    // comment, a value in another encoding, and a key with blanks around '='.
    const QByteArray original = "\xEF\xBB\xBF; \xE6\x89\x8B\xE5\x86\x99\r\n[Other]\r\nname=\xD6\xD0\xCE\xC4\r\n\r\n"
                                "[MainWindowState]\r\nLeft = 0\r\nTop=0\r\nWidth=860\r\nHeight=650\r\nWindowState=0\r\n"
                                "SubtitleGridWidth=500\r\nEditPanelHeight=150\r\nAutoSave=0\r\nSyncSubToVideo=0\r\n"
                                "SyncVideoToSub=0";
    QVERIFY(WriteAll(IniPath(), original));
    TGlobalConfig config(IniPath());
    config.LoadConfig();
    if (addRecentFile)
        config.RecentFilesManager().AddFileName(MakeFileName());

    config.SaveConfig();

    // The two missing window keys are appended with the file's own CR LF breaks. In an existing
    // file the recent section comes after the window section, whereas a new file puts it first.
    QCOMPARE(ReadAll(IniPath()), original + "\r\nSubtitleGridShare=0\r\nHistoryHeight=110" + appended);
}

// Loading reads the recent list once and drops the keys of missing files in one pass, however
// many copies of a key the file holds (erasing them one at a time took minutes).
void TestGlobalConfig::manyCopiesOfAKeyAreDroppedInOnePass()
{
    QByteArray bytes = "[RecentFiles]\n";
    // 300000 identical key lines, all naming the same missing file.
    for (int i = 0; i < 300000; ++i)
        bytes += "0=/no/such/file.srt\n";
    bytes += "[Other]\nkept=1\n";
    QVERIFY(WriteAll(IniPath(), bytes));
    TGlobalConfig config(IniPath());

    config.LoadConfig();

    QVERIFY(config.RecentFilesManager().Files().isEmpty());
    // All the key lines are dropped, but the empty section header remains and the following
    // section is left untouched.
    QCOMPARE(ReadAll(IniPath()), QByteArray("[RecentFiles]\n[Other]\nkept=1\n"));
}

void TestGlobalConfig::homePagesAreWebPagesOnly_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("used");
    // Only http and https addresses with a host are accepted; QUrl stores the scheme in lower
    // case, so the capitalised one compares equal to its lower-case form.
    QTest::newRow("https") << "https://example.org/cuemill" << "https://example.org/cuemill";
    QTest::newRow("http, scheme in capitals") << "HTTP://example.org/" << "http://example.org/";
    // A local file, a script, a bare path and a web scheme without a host are each replaced by
    // DefaultMaker.
    QTest::newRow("local file") << "file:///usr/bin/xterm" << THomePages::DefaultMaker;
    QTest::newRow("script") << "javascript:alert(1)" << THomePages::DefaultMaker;
    QTest::newRow("no scheme") << "/usr/bin/xterm" << THomePages::DefaultMaker;
    QTest::newRow("web scheme without a host") << "https:///path" << THomePages::DefaultMaker;
}

void TestGlobalConfig::homePagesAreWebPagesOnly()
{
    QFETCH(QString, value);
    QFETCH(QString, used);
    WriteIni(QStringLiteral("[HomePages]\nMaker=%1\n").arg(value));
    QCOMPARE(THomePages::FromIni(IniPath()).Maker, QUrl(used));
    // The file has no Product key, so the product page keeps its default.
    QCOMPARE(THomePages::FromIni(IniPath()).Product, QUrl(THomePages::DefaultProduct));
}

void TestGlobalConfig::iniValuesRoundTrip_data()
{
    QTest::addColumn<QString>("value");

    // Each value tests the quoting and escaping of the stored text: empty or blank text, blanks at
    // either end, quotes, separators, backslashes, escape-like text, line breaks, control
    // characters and non-ASCII text.
    QTest::newRow("empty") << QString();
    QTest::newRow("blanks") << QStringLiteral("   ");
    QTest::newRow("blanks at both ends") << QStringLiteral(" a b\t");
    QTest::newRow("ideographic blank at the end") << QStringLiteral("字幕\u3000");
    QTest::newRow("quoted") << QStringLiteral("\"a\"");
    QTest::newRow("one quote") << QStringLiteral("\"");
    QTest::newRow("quote at one end") << QStringLiteral("\"a");
    QTest::newRow("separators and comment marks") << QStringLiteral(";a=b#c[d]");
    QTest::newRow("backslashes") << QStringLiteral("C:\\new\\x41\\");
    QTest::newRow("escapes in a quoted value") << QStringLiteral(" \\n\\\"\\x4 ");
    QTest::newRow("line breaks") << QStringLiteral("a\nb\r\nc\r");
    QTest::newRow("control characters") << QStringLiteral("a\x01\x1f\x7f\tb");
    QTest::newRow("non-ASCII") << QStringLiteral("第一集/émission/🎬");
}

void TestGlobalConfig::iniValuesRoundTrip()
{
    QFETCH(QString, value);
    {
        // The writer lives in its own block, so it is destroyed after UpdateFile and before the
        // file is read again.
        TIniFile iniFile(IniPath());
        iniFile.WriteString(QStringLiteral("S"), QStringLiteral("k"), value);
        // A second key follows the tested value, so a value that swallowed or broke the next line
        // would make the "next" check fail.
        iniFile.WriteString(QStringLiteral("S"), QStringLiteral("next"), QStringLiteral("after"));
        iniFile.UpdateFile();
    }
    const TIniFile iniFile(IniPath());
    // The "<missing>" default tells an absent key apart from one that was stored with an empty
    // value.
    QCOMPARE(iniFile.ReadString(u"S", u"k", QStringLiteral("<missing>")), value);
    QCOMPARE(iniFile.ReadString(u"S", u"next", QStringLiteral("<missing>")), QStringLiteral("after"));
}

void TestGlobalConfig::failedSaveIsReported_data()
{
    QTest::addColumn<QString>("blocker");
    QTest::addColumn<QString>("iniName");

    // Two ways to block the save: a plain file sits where the file's folder should be, or a folder
    // sits where the file should be. A trailing '/' in the blocker marks the folder case.
    QTest::newRow("its folder is a file") << QStringLiteral("plain") << QStringLiteral("plain/cuemill.ini");
    QTest::newRow("it is a folder") << QStringLiteral("cuemill.ini/") << QStringLiteral("cuemill.ini");
}

void TestGlobalConfig::failedSaveIsReported()
{
    QFETCH(QString, blocker);
    QFETCH(QString, iniName);
    if (blocker.endsWith(u'/'))
        QVERIFY(QDir().mkpath(Path(blocker)));
    else
        MakeFile(blocker);
    TGlobalConfig config(Path(iniName));

    // The save must throw EFileError, and its message must name the full path of the file that
    // could not be written.
    try {
        config.SaveConfig();
        QFAIL("the save reported success");
    } catch (const EFileError &error) {
        QVERIFY2(error.Message().contains(QStringLiteral("配置文件“%1”").arg(Path(iniName))),
                 qPrintable(error.Message()));
    }
}

void TestGlobalConfig::locationBesideExecutableOrUserFolder_data()
{
    QTest::addColumn<QString>("executable");
    QTest::addColumn<QString>("folderState");
    QTest::addColumn<QString>("expected");

    // A settings file beside the executable is used only if one already exists there; otherwise
    // the user folder is chosen, even when the executable's folder is writable.
    QTest::newRow("writable folder without settings") << "bin/cuemill" << "writable" << "user/cuemill.ini";
    QTest::newRow("portable copy") << "bin/cuemill" << "settings" << "bin/cuemill.ini";
    // The last extension is replaced, so tool.v2.exe becomes tool.v2.ini; a name without an
    // extension just gets .ini.
    QTest::newRow("portable copy, extension replaced") << "bin/tool.v2.exe" << "settings" << "bin/tool.v2.ini";
    QTest::newRow("folder gone") << "gone/cuemill" << "missing" << "user/cuemill.ini";
    QTest::newRow("read-only folder") << "bin/cuemill" << "read-only" << "user/cuemill.ini";
}

void TestGlobalConfig::locationBesideExecutableOrUserFolder()
{
    QFETCH(QString, executable);
    QFETCH(QString, folderState);
    QFETCH(QString, expected);
    // The expected settings file sits in the executable's folder, which each case creates, fills
    // or leaves missing.
    const QString folder = QFileInfo(Path(executable)).absolutePath();
    if (folderState != QLatin1String("missing"))
        QVERIFY(QDir().mkpath(folder));
    if (folderState == QLatin1String("settings"))
        QVERIFY(WriteAll(QDir(folder).filePath(QFileInfo(expected).fileName()), "[RecentFiles]\n"));
    if (folderState == QLatin1String("read-only")) {
        // Owner read and execute only, so the folder can be listed but not written.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        // If the folder is still writable, the user ignores permissions, so the case cannot be
        // tested; the permissions are restored before skipping.
        if (QFileInfo(folder).isWritable()) {
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QSKIP("this user may write to any folder");
        }
    }

    const QString fileName = TGlobalConfig::FileNameFor(Path(executable), Path(QStringLiteral("user")));
    // Write permission is restored before the comparison, because a failed QCOMPARE returns at
    // once and the temporary folder could not be deleted otherwise.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QCOMPARE(fileName, Path(expected));
}

void TestGlobalConfig::recentListEdits_data()
{
    QTest::addColumn<int>("maxCount");
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QStringList>("expected");

    // sixteen holds the edits +f0 to +f15, and newestFifteen the expected list f15 down to f1,
    // since f0 is the oldest and is pushed out when the sixteenth file arrives.
    QStringList sixteen;
    QStringList newestFifteen;
    for (int i = 0; i < 16; ++i) {
        sixteen << QStringLiteral("+f%1").arg(i);
        if (i > 0)
            newestFifteen.prepend(QStringLiteral("f%1").arg(i));
    }

    QTest::newRow("newest first") << 15 << QStringList{"+a", "+b", "+c"} << QStringList{"c", "b", "a"};
    QTest::newRow("adding again moves to the front")
        << 15 << QStringList{"+a", "+b", "+c", "+a"} << QStringList{"a", "c", "b"};
    QTest::newRow("16th file drops the oldest") << 15 << sixteen << newestFifteen;
    // Names that differ only in letter case count as two separate files.
    QTest::newRow("letter case makes another file")
        << 15 << QStringList{"+/x/A.srt", "+/x/a.srt"} << QStringList{"/x/a.srt", "/x/A.srt"};
    // An append of a name already listed is skipped, and the name keeps its place.
    QTest::newRow("append skips a listed file")
        << 15 << QStringList{"+a", ">b", ">a"} << QStringList{"a", "b"};
    QTest::newRow("append beyond the limit is dropped")
        << 2 << QStringList{">a", ">b", ">c"} << QStringList{"a", "b"};
    // Removing a name that is not in the list changes nothing.
    QTest::newRow("remove, and remove of an unlisted file")
        << 15 << QStringList{"+a", "+b", "+c", "-b", "-zz"} << QStringList{"c", "a"};
    // A negative maximum lets no file in, whether it is added or appended.
    QTest::newRow("negative limit keeps nothing") << -1 << QStringList{"+a", ">b"} << QStringList();
}

void TestGlobalConfig::recentListEdits()
{
    QFETCH(int, maxCount);
    QFETCH(QStringList, edits);
    QFETCH(QStringList, expected);
    TRecentFileListManager recent;
    recent.SetMaxFileCount(maxCount);

    // Each edit starts with a sign and is followed by the file name: '+' adds to the front, '>'
    // appends at the end, and '-' removes.
    for (const QString &edit : edits) {
        const QString fileName = edit.mid(1);
        switch (edit.front().unicode()) {
        case u'+': recent.AddFileName(fileName); break;
        case u'>': recent.AppendFileName(fileName); break;
        case u'-': recent.RemoveFileName(fileName); break;
        default: QFAIL("unknown edit");
        }
    }

    QCOMPARE(recent.Files(), expected);
}

void TestGlobalConfig::loadReadsOneKeyMoreThanTheListHolds()
{
    // Key 4 names a missing file, so the list is filled only by reading key 15 too.
    QStringList files;
    // Keys 0 to 15 are written, with files made for all of them except key 4, leaving 15 existing
    // files. The list can fill to 15 only if key 15 is read as well.
    QString ini = QStringLiteral("[RecentFiles]\n");
    QString cleaned = ini;
    for (int i = 0; i < 16; ++i) {
        const QString name = QStringLiteral("f%1.srt").arg(i);
        const QString path = i == 4 ? Path(name) : MakeFile(name);
        if (i != 4)
            files << path;
        ini += QStringLiteral("%1=%2\n").arg(i).arg(path);
        if (i != 4)
            cleaned += QStringLiteral("%1=%2\n").arg(i).arg(path);
    }
    // Beyond the keys read: its file is missing, yet the key is not cleaned out.
    const QString beyond = QStringLiteral("16=%1\n").arg(Path(QStringLiteral("gone.srt")));
    WriteIni(ini + beyond);
    TGlobalConfig config(IniPath());

    config.LoadConfig();

    QCOMPARE(config.RecentFilesManager().Files(), files);
    // Key 4 is removed from the file, the other keys keep their numbers, and key 16 stays because
    // it is never read.
    QCOMPARE(QString::fromUtf8(ReadAll(IniPath())), cleaned + beyond);
}

void TestGlobalConfig::loadDropsVanishedFilesFromListAndFile()
{
    const QString a = MakeFile(QStringLiteral("a.srt"));
    const QString c = MakeFile(QStringLiteral("c.srt"));
    const QString gone = Path(QStringLiteral("gone.srt"));
    // Key 1 names a missing file, and key 3 repeats the file of key 0.
    WriteIni(QStringLiteral("[RecentFiles]\n0=%1\n1=%2\n2=%3\n3=%1\n[MainWindowState]\nWidth=900\n")
                 .arg(a, gone, c));
    TGlobalConfig config(IniPath());

    config.LoadConfig();

    // The list holds a only once and drops the missing file.
    QCOMPARE(config.RecentFilesManager().Files(), (QStringList{a, c}));
    // In the file only key 1 is removed; keys are not renumbered, and the duplicate key 3 stays.
    QCOMPARE(QString::fromUtf8(ReadAll(IniPath())),
             QStringLiteral("[RecentFiles]\n0=%1\n2=%2\n3=%1\n[MainWindowState]\nWidth=900\n").arg(a, c));
}

void TestGlobalConfig::loadAppendsAfterListedFiles()
{
    const QString a = MakeFile(QStringLiteral("a.srt"));
    const QString b = MakeFile(QStringLiteral("b.srt"));
    const QString x = MakeFile(QStringLiteral("x.srt"));
    // x is already in the list before loading, so the load appends a and b after it and skips the
    // copy of x at key 1.
    WriteIni(QStringLiteral("[RecentFiles]\n0=%1\n1=%2\n2=%3\n").arg(a, x, b));
    TGlobalConfig config(IniPath());
    config.RecentFilesManager().AddFileName(x);

    config.LoadConfig();

    QCOMPARE(config.RecentFilesManager().Files(), (QStringList{x, a, b}));
}

void TestGlobalConfig::restoresBoundsAndState_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("startMaximized");
    QTest::addColumn<bool>("maximized");

    // Each row gives the stored state, whether the window starts maximised, and whether it must be
    // maximised afterwards. A stored minimised state shows as normal, and a stored normal state
    // takes a maximised window out of maximised.
    QTest::newRow("normal") << int(wsNormal) << false << false;
    QTest::newRow("maximised") << int(wsMaximized) << false << true;
    QTest::newRow("minimised shows normal") << int(wsMinimized) << false << false;
    QTest::newRow("normal leaves a maximised window") << int(wsNormal) << true << false;
}

void TestGlobalConfig::restoresBoundsAndState()
{
    QFETCH(int, state);
    QFETCH(bool, startMaximized);
    QFETCH(bool, maximized);
    TWindowStateManager manager;
    manager.SetLeft(30);
    manager.SetTop(40);
    manager.SetWidth(700);
    manager.SetHeight(500);
    manager.SetWindowState(TWindowState(state));
    QWidget window;
    startMaximized ? window.showMaximized() : window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    manager.UpdatePropertyToWindow(&window);

    QCOMPARE(window.isMaximized(), maximized);
    QVERIFY(!window.isMinimized());
    // Even for a maximised window, the normal geometry must carry the stored size.
    QCOMPARE(window.normalGeometry().size(), QSize(700, 500));
    if (maximized) {
        // A window manager applies maximising asynchronously, so the test waits for the size to
        // change and then leaves the maximised state before it checks the position.
        QTRY_VERIFY(window.geometry().size() != QSize(700, 500));
        window.showNormal();
    }
    // Left and Top place the frame, so the title bar is where the settings say.
    QTRY_COMPARE(window.frameGeometry().topLeft(), QPoint(30, 40));
    QCOMPARE(window.geometry().size(), QSize(700, 500));
}

void TestGlobalConfig::storesNormalBoundsAndState_data()
{
    QTest::addColumn<int>("state");

    QTest::newRow("normal") << int(wsNormal);
    QTest::newRow("maximised") << int(wsMaximized);
    QTest::newRow("minimised") << int(wsMinimized);
}

// Whatever state the window is in when it is hidden, the manager must store the normal bounds,
// 30,40 700x500, together with that state.
void TestGlobalConfig::storesNormalBoundsAndState()
{
    QFETCH(int, state);
    QWidget window;
    window.resize(700, 500);
    window.move(30, 40);   // the frame's position
    window.show();
    if (state == wsMaximized)
        window.showMaximized();
    else if (state == wsMinimized)
        window.showMinimized();
    // A window manager applies the maximised size asynchronously; waiting for it ensures the
    // stored size comes from the normal geometry and not from the current one.
    if (state == wsMaximized)
        QTRY_VERIFY(window.geometry().size() != QSize(700, 500));
    // Closing hides the window before its state is taken.
    window.hide();
    TWindowStateManager manager;

    manager.UpdateWindowToProperty(&window);

    QCOMPARE(QStringLiteral("%1,%2 %3x%4 state%5")
                 .arg(manager.Left())
                 .arg(manager.Top())
                 .arg(manager.Width())
                 .arg(manager.Height())
                 .arg(int(manager.WindowState())),
             QStringLiteral("30,40 700x500 state%1").arg(state));
}

void TestGlobalConfig::boundsAreKeptWithinReach_data()
{
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<QRect>("reached");
    // Bounds that can be reached are kept as they are, including ones larger than the screen or
    // placed on the second screen.
    QTest::newRow("the default") << QRect(0, 0, 860, 650) << QRect(0, 0, 860, 650);
    QTest::newRow("larger than the screen") << QRect(10, 10, 3000, 2000) << QRect(10, 10, 3000, 2000);
    QTest::newRow("on the second screen") << QRect(2000, 100, 800, 600) << QRect(2000, 100, 800, 600);
    // Unreachable bounds are centred in the primary work area: (1920 - 800) / 2 = 560 and (1040 -
    // 600) / 2 = 220. This covers a title bar above the top edge, a window right of every screen,
    // one showing only 20 pixels on the left, and one below both screens.
    QTest::newRow("title bar above the screen") << QRect(100, -30, 800, 600) << QRect(560, 220, 800, 600);
    QTest::newRow("right of every screen") << QRect(5000, 100, 800, 600) << QRect(560, 220, 800, 600);
    QTest::newRow("only a sliver on the left") << QRect(-780, 100, 800, 600) << QRect(560, 220, 800, 600);
    QTest::newRow("below the screens") << QRect(100, 1030, 800, 600) << QRect(560, 220, 800, 600);
    // A width of 0 and a negative height are replaced by the default size of 860x650, while the
    // position is kept.
    QTest::newRow("no size") << QRect(100, 100, 0, -5) << QRect(100, 100, 860, 650);
}

// The primary screen is 1920 x 1040 of work area at 0,0; a second one of 1280 x 1024 lies on
// its right.
void TestGlobalConfig::boundsAreKeptWithinReach()
{
    QFETCH(QRect, bounds);
    QFETCH(QRect, reached);
    const QList<QRect> screens{QRect(0, 0, 1920, 1040), QRect(1920, 0, 1280, 1024)};
    // The screens are passed in directly, so the result does not depend on the machine running the
    // test.
    QCOMPARE(TWindowStateManager::ReachableBounds(bounds, screens), reached);
}

void TestGlobalConfig::mainWindowValuesAppliedInOrderAndReadBack()
{
    // SyncSubToVideo is absent from the file, so it is applied with its default of 0.
    WriteIni(QStringLiteral("[MainWindowState]\nLeft=30\nTop=40\nWidth=700\nHeight=500\n"
                            "SubtitleGridWidth=420\nEditPanelHeight=160\nAutoSave=1\nSyncVideoToSub=1\n"
                            "SubtitleGridShare=600\nHistoryHeight=0\n"));
    TGlobalConfig config(IniPath());
    config.LoadConfig();
    TFakeMainWindow window;
    window.show();

    config.MainWindowStateManager().UpdatePropertyToWindow(&window);

    // The window is already at 30,40 with a size of 700x500 when the grid width is set, so the
    // bounds are applied before the panel sizes. After the bounds come the edit height, share,
    // history, and then the three switches in this order.
    QCOMPARE(window.Calls, (QStringList{"grid 420 at 30,40 700x500", "edit 160", "share 600", "history 0", "auto 1",
                                        "s2v 0", "v2s 1"}));

    window.resize(800, 600);
    window.move(50, 60);
    window.SetSubtitleGridWidth(380);
    window.SetEditPanelHeight(200);
    window.SetSubtitleGridShare(550);
    window.SetHistoryHeight(120);
    window.SetAutoSave(false);
    window.SetSyncSubToVideo(true);
    window.SetSyncVideoToSub(false);
    // Hidden, as on closing, before the values are read back into the settings.
    window.hide();

    config.MainWindowStateManager().UpdateWindowToProperty(&window);

    // Each value the window now holds, bounds included, is read back through its getter.
    QCOMPARE(Summary(config.MainWindowStateManager()),
             QStringLiteral("50,60 800x600 state0 grid380 edit200 auto0 s2v1 v2s0 share550 history120"));
}

CUEMILL_TEST_MAIN(TestGlobalConfig)
#include "tst_globalconfig.moc"
