/*
 * Tests the timing checks as they surface in the main window: per-cell severity and tooltip roles,
 * tinted painting, the status-bar count, the problem-navigation commands, the timing column and
 * the INI settings behind them. Each fixture writes a six-subtitle SRT with three known problems,
 * optionally writes an INI first, and only then shows the window, so the limits are read at
 * startup. Tests query the grid's model by role rather than widgets. SectionKeys reads stored INI
 * text back in file order, and Contrast checks tints against the WCAG 4.5 ratio.
 */
#include "TestMain.h"
#include "app/tst_mainwindow_fixture.h"

#include "app/config/IniFile.h"
#include "app/grid/SubTitleGrid.h"
#include "app/grid/SubTitleGridDelegate.h"
#include "app/grid/SubTitleTableModel.h"
#include "operations/TimingChecker.h"

namespace {

using TModel = TSubTitleTableModel;

// Six subtitles: one too short, one overlapping the next, one running backwards.
const QByteArray ProblemSrt = "1\r\n00:00:01,000 --> 00:00:02,000\r\nfine\r\n\r\n"
                              "2\r\n00:00:03,000 --> 00:00:03,300\r\nshort\r\n\r\n"
                              "3\r\n00:00:04,000 --> 00:00:05,500\r\noverlap\r\n\r\n"
                              "4\r\n00:00:05,000 --> 00:00:06,000\r\nfour\r\n\r\n"
                              "5\r\n00:00:08,000 --> 00:00:07,000\r\nbackwards\r\n\r\n"
                              "6\r\n00:00:09,000 --> 00:00:10,000\r\nlast\r\n";

// Rows 1 and 2 are warnings (too short, overlapping), and row 4 is the single error (end before
// start).
const QString ThreeProblems = QStringLiteral("时间检查：3 条有问题（错误 1，警告 2）");

struct TProblemsFixture : TWindowFixture {
    QString File;

    // The INI is written before Show so the window loads these limits when it opens; an empty
    // array leaves the defaults in force.
    explicit TProblemsFixture(const QByteArray &ini = {})
    {
        if (!ini.isEmpty())
            WriteAll(IniFile(), ini);
        File = Path(QStringLiteral("problems.srt"));
        WriteAll(File, ProblemSrt);
        Show({File});
    }
    TSubTitleGrid &Grid() const { return *Window->SubTitleGrid(); }
    QVariant Data(int row, int column, int role) const
    {
        // Goes through the grid's own model, so this is what the view would paint or show as a
        // tooltip for that cell.
        return Grid().model()->index(row, column).data(role);
    }
    // An absent role yields an invalid QVariant, whose toInt() is 0, so 0 means "no problem" here.
    int Severity(int row, int column) const { return Data(row, column, TModel::TimingSeverityRole).toInt(); }
};

// The keys of one section of an INI text, in file order.
QStringList SectionKeys(const QByteArray &ini, const QString &section)
{
    QStringList keys;
    bool inside = false;
    // Splitting on '\n' and trimming each line also drops a trailing '\r', so CRLF files parse the
    // same way; lines before the first header are ignored.
    for (const QByteArray &raw : ini.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        // Each header switches the state, so only lines after the requested header and before the
        // next one are collected; a key is everything before the first '='.
        if (line.startsWith(u'['))
            inside = line == u'[' + section + u']';
        else if (inside && line.contains(u'='))
            keys << line.section(u'=', 0, 0);
    }
    return keys;
}

// WCAG contrast ratio of two colours.
double Contrast(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &c) {
        // The sRGB linearisation of one channel in 0..1; the low branch covers very dark values.
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // Lighter over darker with 0.05 flare added to both, so the result runs from 1 to 21; for
    // white on black, (1 + 0.05) / (0 + 0.05) = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

// The timing checks in the window: tinted cells with their reasons, the status bar's count as
// the user edits, deletes and undoes, going from problem to problem, the duration and speed
// column, and the settings they come from and go to.
class TestMainWindowTiming : public QObject {
    Q_OBJECT

private slots:
    void problemCellsCarryTheirSeverityAndReasons();
    // QtTest runs the next slot once per row added here, with the columns fetched by QFETCH.
    void tintsStayReadableInLightAndDarkPalettes_data();
    void tintsStayReadableInLightAndDarkPalettes();
    void tintedCellIsPainted();
    void statusCountFollowsEditDeleteAndUndo();
    void problemCommandsGoRoundTheEnds();
    void problemCommandPostsAPendingEditFirst();
    void timingColumnIsStoredWithTheWindowState();
    void limitsComeFromTheirOwnSection();
};

void TestMainWindowTiming::problemCellsCarryTheirSeverityAndReasons()
{
    TProblemsFixture fixture;
    const int warning = int(TTimingSeverity::Warning);
    const int error = int(TTimingSeverity::Error);

    // Row 0 (1.0 to 2.0 s) breaks no limit, so it has neither a severity nor a tooltip.
    QCOMPARE(fixture.Severity(0, TModel::colTimeTo), 0);
    QVERIFY(!fixture.Data(0, TModel::colTimeTo, Qt::ToolTipRole).isValid());
    QCOMPARE(fixture.Severity(1, TModel::colTimeFrom), 0);
    // Row 1 runs 3.000 to 3.300, i.e. 0.3 s, under the 700 ms default minimum; only its end cell
    // is marked.
    QCOMPARE(fixture.Severity(1, TModel::colTimeTo), warning);
    QCOMPARE(fixture.Data(1, TModel::colTimeTo, Qt::ToolTipRole).toString(),
             QStringLiteral("显示 0.3 秒，短于最短的 0.7 秒"));
    // Row 2 ends at 5.500 while row 3 starts at 5.000, an overlap of 0.5 s flagged on row 2's end.
    QCOMPARE(fixture.Severity(2, TModel::colTimeTo), warning);
    QCOMPARE(fixture.Data(2, TModel::colTimeTo, Qt::ToolTipRole).toString(), QStringLiteral("与下一条字幕重叠 0.5 秒"));
    QCOMPARE(fixture.Severity(2, TModel::colContent), 0);
    // Row 4 runs from 8 s to 7 s, so both of its time cells carry the error.
    QCOMPARE(fixture.Severity(4, TModel::colTimeFrom), error);
    QCOMPARE(fixture.Severity(4, TModel::colTimeTo), error);
    QCOMPARE(fixture.Data(4, TModel::colTimeFrom, Qt::ToolTipRole).toString(), QStringLiteral("终止时间不晚于起始时间"));
    // Opening checked everything and changed nothing.
    QVERIFY(!fixture.Commander().IsModified());
    // The history holds only the opening step, so the checks themselves never record a step.
    QCOMPARE(fixture.Steps(), QStringList{QStringLiteral("打开")});
}

void TestMainWindowTiming::tintsStayReadableInLightAndDarkPalettes_data()
{
    QTest::addColumn<QColor>("base");
    QTest::addColumn<QColor>("text");
    QTest::newRow("light") << QColor(Qt::white) << QColor(Qt::black);
    // A dark background with near-white text, where a tint must darken or lighten without losing
    // contrast.
    QTest::newRow("dark") << QColor(0x23, 0x26, 0x29) << QColor(0xfc, 0xfc, 0xfc);
    QTest::newRow("grey light") << QColor(0xef, 0xef, 0xef) << QColor(0x30, 0x30, 0x30);
}

void TestMainWindowTiming::tintsStayReadableInLightAndDarkPalettes()
{
    QFETCH(QColor, base);
    QFETCH(QColor, text);
    for (TTimingSeverity severity : {TTimingSeverity::Warning, TTimingSeverity::Error}) {
        const QColor tint = TSubTitleGridDelegate::SeverityTint(int(severity), base);
        // 4.5:1 is the WCAG AA minimum for normal text; the tint's name is printed on failure.
        QVERIFY2(Contrast(tint, text) >= 4.5, qPrintable(tint.name()));
        QVERIFY2(tint != base, "a tint that does not show");
    }
    QVERIFY(TSubTitleGridDelegate::SeverityTint(int(TTimingSeverity::Warning), base)
            != TSubTitleGridDelegate::SeverityTint(int(TTimingSeverity::Error), base));
}

void TestMainWindowTiming::tintedCellIsPainted()
{
    TProblemsFixture fixture;
    TSubTitleGrid &grid = fixture.Grid();
    grid.setFocus();
    fixture.Grid().FocusRow(0);
    // Pending focus and layout events are handled first so that the grabbed image shows the
    // settled grid.
    QCoreApplication::processEvents();
    const QImage image = grid.viewport()->grab().toImage();
    const QColor base = grid.palette().color(QPalette::Base);
    const QRect tinted = grid.visualRect(grid.model()->index(1, TModel::colTimeTo));
    const QRect plain = grid.visualRect(grid.model()->index(3, TModel::colTimeTo));
    // A pixel right of the severity bar and clear of the text.
    const QPoint probe(6, 2);
    QCOMPARE(QColor(image.pixel(tinted.topLeft() + probe)), TSubTitleGridDelegate::SeverityTint(int(TTimingSeverity::Warning), base));
    // Row 3 ("four", 5 to 6 s) breaks no limit, so its end cell keeps the palette's base colour.
    QCOMPARE(QColor(image.pixel(plain.topLeft() + probe)), base);
    QCOMPARE(QColor(image.pixel(tinted.topLeft() + QPoint(1, 2))),
             TSubTitleGridDelegate::SeverityColour(int(TTimingSeverity::Warning)));
}

void TestMainWindowTiming::statusCountFollowsEditDeleteAndUndo()
{
    TProblemsFixture fixture;
    TfrmMain &window = *fixture.Window;
    QCOMPARE(window.ChecksText(), ThreeProblems);

    // The short subtitle lengthened by hand: one warning fewer as soon as it is posted.
    QVERIFY(fixture.Grid().model()->setData(fixture.Grid().model()->index(1, TModel::colTimeTo),
                                            QStringLiteral("00:00:03,800")));
    fixture.Run(TActionId::actUpdateRec);
    QCOMPARE(window.ChecksText(), QStringLiteral("时间检查：2 条有问题（错误 1，警告 1）"));

    // The backwards subtitle deleted.
    fixture.Grid().FocusRow(4);
    window.SelectFocusedRowOnly();
    // The answer is queued before the command because deleting asks for confirmation.
    fixture.Dialogs->Answers << QMessageBox::Ok;
    fixture.Run(TActionId::actDeleteRec);
    QCOMPARE(window.ChecksText(), QStringLiteral("时间检查：1 条有问题（错误 0，警告 1）"));

    fixture.Run(TActionId::actUndo);
    QCOMPARE(window.ChecksText(), QStringLiteral("时间检查：2 条有问题（错误 1，警告 1）"));
    fixture.Run(TActionId::actUndo);
    QCOMPARE(window.ChecksText(), ThreeProblems);
    // The checks added no step of their own.
    QCOMPARE(fixture.Steps(), (QStringList{QStringLiteral("打开"), QStringLiteral("编辑"), QStringLiteral("删除记录")}));

    // What the window shows agrees with checking the table afresh.
    const TTimingChecker fresh(fixture.Table());
    QCOMPARE(window.TimingChecker().ProblemCount(), fresh.ProblemCount());
    QCOMPARE(window.TimingChecker().ErrorCount(), fresh.ErrorCount());
}

void TestMainWindowTiming::problemCommandsGoRoundTheEnds()
{
    TProblemsFixture fixture;
    TSubTitleGrid &grid = fixture.Grid();
    grid.FocusRow(0);
    QList<int> rows;
    for (int i = 0; i < 4; ++i) {
        fixture.Run(TActionId::actNextProblem);
        rows << grid.FocusedRow();
    }
    // The problem rows are 1, 2 and 4; the fourth step goes past the last one and wraps back to
    // row 1.
    QCOMPARE(rows, (QList<int>{1, 2, 4, 1}));
    QCOMPARE(grid.SelectedRows(), QList<int>{1});
    fixture.Run(TActionId::actPriorProblem);
    // From row 1, the previous problem wraps to the last one, row 4; RecNo counts from 1, so that
    // is record 5.
    QCOMPARE(grid.FocusedRow(), 4);
    QCOMPARE(fixture.Table().RecNo(), 5);
    QCOMPARE(grid.SelectedRows(), QList<int>{4});
}

void TestMainWindowTiming::problemCommandPostsAPendingEditFirst()
{
    TProblemsFixture fixture;
    TSubTitleGrid &grid = fixture.Grid();
    grid.FocusRow(0);
    // The first subtitle, edited to start after the overlapping pair, lands in row 3; the
    // search goes on from there.
    auto &model = *fixture.Grid().model();
    QVERIFY(model.setData(model.index(0, TModel::colTimeFrom), QStringLiteral("00:00:06,500")));
    // The table stays in edit state until something posts it, and the navigation command must post
    // first.
    QVERIFY(model.setData(model.index(0, TModel::colTimeTo), QStringLiteral("00:00:07,500")));
    QCOMPARE(fixture.Table().State(), TDataSetState::dsEdit);
    fixture.Run(TActionId::actNextProblem);
    QCOMPARE(fixture.Table().State(), TDataSetState::dsBrowse);
    // Posted at 6.5 to 7.5 s, "fine" sorts after "four" (ending at 6.0) and before "backwards"
    // (starting at 8.0), so it moves to index 3 without creating a new problem.
    QCOMPARE(SrtTexts(fixture.Table()).indexOf(QStringLiteral("fine")), 3);
    // The search starts from the moved record at row 3, so the next problem is row 4.
    QCOMPARE(grid.FocusedRow(), 4);
    QCOMPARE(fixture.Window->ChecksText(), ThreeProblems);
}

void TestMainWindowTiming::timingColumnIsStoredWithTheWindowState()
{
    QByteArray stored;
    {
        TProblemsFixture fixture;
        TSubTitleGrid &grid = fixture.Grid();
        QVERIFY(grid.isColumnHidden(TModel::colTiming));
        fixture.Run(TActionId::actShowTimingColumn);
        QVERIFY(!grid.isColumnHidden(TModel::colTiming));
        // 0.3 s is shown with a rate of 16.7: "short" has 5 characters, and 5 / 0.3 ≈ 16.7.
        QCOMPARE(fixture.Data(1, TModel::colTiming, Qt::DisplayRole).toString(), QStringLiteral("0.300 · 16.7"));
        // A negative duration is shown with no rate.
        QCOMPARE(fixture.Data(4, TModel::colTiming, Qt::DisplayRole).toString(), QStringLiteral("-1.000"));
        QCOMPARE(fixture.Severity(1, TModel::colTiming), int(TTimingSeverity::Warning));
        // Closing writes the window state and settings to the INI, which is then captured as
        // bytes.
        QVERIFY(fixture.Window->close());
        stored = ReadAll(fixture.IniFile());

        TWindowFixture again;
        // The captured INI is put in place before this second window is shown, so that it restores
        // from it.
        WriteAll(again.IniFile(), stored);
        TfrmMain &window = again.Show();
        QVERIFY(!window.SubTitleGrid()->isColumnHidden(TModel::colTiming));
        QVERIFY(again.Action(TActionId::actShowTimingColumn)->isChecked());
        // Hidden again, it is stored hidden.
        again.Run(TActionId::actShowTimingColumn);
        QVERIFY(window.close());
        // The default passed is true, so reading false proves the hidden state was written
        // explicitly.
        QCOMPARE(TIniFile(again.IniFile()).ReadBool(u"TimingChecks", u"ShowTimingColumn", true), false);
    }
    // The section of its own lists every limit with its default; the window's section keeps
    // exactly its own keys.
    QCOMPARE(SectionKeys(stored, QStringLiteral("TimingChecks")),
             QStringList({"MinDurationMs", "MaxDurationMs", "MaxCpsFullWidth", "MaxCpsHalfWidth", "MaxLines",
                          "MaxLineFullWidth", "MaxLineHalfWidth", "ShowTimingColumn",
                          "NewSubtitleDurationMs", "NewSubtitleGapMs"}));
    // Parses the captured bytes directly, with an empty path.
    const TIniFile ini(QString(), stored);
    QCOMPARE(ini.ReadInteger(u"TimingChecks", u"MinDurationMs", 0), 700);
    QCOMPARE(ini.ReadInteger(u"TimingChecks", u"MaxLineHalfWidth", 0), 42);
    QCOMPARE(SectionKeys(stored, QStringLiteral("MainWindowState")),
             QStringList({"Left", "Top", "Width", "Height", "WindowState", "SubtitleGridWidth", "EditPanelHeight",
                          "AutoSave", "SyncSubToVideo", "SyncVideoToSub", "SubtitleGridShare", "HistoryHeight"}));
    QCOMPARE(SectionKeys(stored, QStringLiteral("RecentFiles")), QStringList{"0"});
}

void TestMainWindowTiming::limitsComeFromTheirOwnSection()
{
    // 0.2 s is long enough now; an unreadable value keeps its default.
    TProblemsFixture fixture("[TimingChecks]\nMinDurationMs=200\nMaxDurationMs=seven\n");
    // With a 200 ms minimum, the 0.3 s subtitle passes, leaving the overlap and the backwards row.
    QCOMPARE(fixture.Window->ChecksText(), QStringLiteral("时间检查：2 条有问题（错误 1，警告 1）"));
    QCOMPARE(fixture.Window->TimingChecker().Limits().MinDurationMs, 200);
    // "seven" cannot be read as an integer, so the 7000 ms default stays in force.
    QCOMPARE(fixture.Window->TimingChecker().Limits().MaxDurationMs, 7000);
    QCOMPARE(fixture.Severity(1, TModel::colTimeTo), 0);
}

CUEMILL_TEST_MAIN(TestMainWindowTiming)
#include "tst_mainwindow_timing.moc"
