#include "TestMain.h"
#include "app/tst_mainwindow_fixture.h"

#include "app/dialogs/tst_dialog_controls.h"
#include "app/grid/SubTitleGrid.h"
#include "app/ribbon/Ribbon.h"
#include "app/widgets/RunProgressWatch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>

namespace {

using A = TActionId;

QStringList PreviewRows(const QDialog &dialog)
{
    QStringList rows;
    auto *list = Control<QTreeWidget>(dialog, QStringLiteral("lstPreview"));
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = list->topLevelItem(i);
        rows << item->text(0) + u' ' + item->text(1) + u'>' + item->text(2);
    }
    return rows;
}

// A shown window on a file of the given texts, the first row focused and selected.
struct TTextFixture : TWindowFixture {
    explicit TTextFixture(const QStringList &texts)
    {
        Show({WriteSrt(QStringLiteral("chinese.srt"), texts)});
        Window->SubTitleGrid()->FocusRow(0);
        Window->SelectFocusedRowOnly();
    }
    void Search(int mode, const QString &pattern, const QString &replacement = QString())
    {
        Window->Ribbon()->FilterModeBox()->setCurrentIndex(mode);
        Window->Ribbon()->FilterEdit()->setText(pattern);
        Window->Ribbon()->ReplaceEdit()->setText(replacement);
    }
};

constexpr int RegexMode = 3;
// Enough records that a pattern taking each to the matcher's bound runs for a good part of a
// second.
constexpr int RunawayRecords = 60000;

} // namespace

// The simplified/traditional conversion and the regular-expression search mode, driven from
// the window.
class TestMainWindowTextVariants : public QObject {
    Q_OBJECT

private slots:
    void conversionPreviewsThenConvertsInOneStep();
    void regexReplaceAllWithGroups();
    void invalidPatternIsShownInTheFieldAndNothingRuns();
    void longRegexRunCanBeCancelledAndChangesNothing();
};

void TestMainWindowTextVariants::conversionPreviewsThenConvertsInOneStep()
{
    TTextFixture fixture({"OK", "鼠标", "软件", "信息"});
    const QStringList steps = fixture.Steps();
    int openedOn = -1;
    QStringList shownOnSelection{"not shown"};
    QStringList shown;
    QStringList shownAfterSwitch;
    fixture.Dialogs->DialogAnswers << [&](QDialog &dialog) {
        openedOn = Control<TRadioGroup>(dialog, QStringLiteral("grpConversion"))->ItemIndex();
        shownOnSelection = PreviewRows(dialog);
        SetControl(dialog, QStringLiteral("grpScope"), 1);
        shown = PreviewRows(dialog);
        SetControl(dialog, QStringLiteral("grpConversion"), int(ccSimplifiedToTraditional));
        shownAfterSwitch = PreviewRows(dialog);
        SetControl(dialog, QStringLiteral("grpConversion"), int(ccSimplifiedToTaiwan));
        return ClickOk(dialog) ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    fixture.Run(A::actConvertS2TW);
    QCOMPARE(fixture.Dialogs->ModalDialogs, QStringList{QStringLiteral("frmChineseConvertOptions")});
    // Opened on the command's direction and on the selection, where "OK" has nothing to change.
    QCOMPARE(openedOn, int(ccSimplifiedToTaiwan));
    QVERIFY(shownOnSelection.isEmpty());
    QCOMPARE(shown, QStringList({"2 鼠标>滑鼠", "3 软件>軟體", "4 信息>資訊"}));
    QCOMPARE(shownAfterSwitch, QStringList({"2 鼠标>鼠標", "3 软件>軟件"}));
    QCOMPARE(SrtTexts(fixture.Table()), QStringList({"OK", "滑鼠", "軟體", "資訊"}));
    QCOMPARE(fixture.Steps(), steps + QStringList{HistoryStep::ConvertChinese});

    fixture.Run(A::actUndo);
    QCOMPARE(SrtTexts(fixture.Table()), QStringList({"OK", "鼠标", "软件", "信息"}));
}

void TestMainWindowTextVariants::regexReplaceAllWithGroups()
{
    TTextFixture fixture({"第1集", "no number", "第23集\r\n第4集"});
    fixture.Search(RegexMode, "^第(\\d+)集$", "Episode $1");
    fixture.Run(A::actReplaceAll);
    QCOMPARE(SrtTexts(fixture.Table()), QStringList({"Episode 1", "no number", "Episode 23\r\nEpisode 4"}));
    QCOMPARE(fixture.Steps().last(), HistoryStep::ReplaceAll);
    QVERIFY(fixture.Dialogs->Boxes.isEmpty());

    fixture.Search(RegexMode, "\\p{Han}");
    fixture.Run(A::actFilter);
    QCOMPARE(fixture.Table().RecordCount(), 0);
    fixture.Search(RegexMode, "^no");
    fixture.Run(A::actFilter);
    QCOMPARE(SrtTexts(fixture.Table()), QStringList{"no number"});
}

void TestMainWindowTextVariants::invalidPatternIsShownInTheFieldAndNothingRuns()
{
    TTextFixture fixture({"a(b", "c"});
    QLineEdit *field = fixture.Window->Ribbon()->FilterEdit();
    fixture.Search(0, "(");
    QVERIFY(field->styleSheet().isEmpty());   // a literal "(" is no pattern
    fixture.Window->Ribbon()->FilterModeBox()->setCurrentIndex(RegexMode);
    QVERIFY(!field->styleSheet().isEmpty());
    QVERIFY(field->toolTip().contains(QStringLiteral("第 2 个字符")));

    // Live filtering waits for a valid pattern instead of a message per keystroke.
    fixture.Window->Ribbon()->RapidFilterBox()->setChecked(true);
    QTest::qWait(400);
    QVERIFY(fixture.Dialogs->Boxes.isEmpty());
    QCOMPARE(fixture.Table().RecordCount(), 2);

    const QStringList steps = fixture.Steps();
    fixture.Run(A::actReplaceAll);
    QCOMPARE(fixture.Dialogs->Boxes.size(), 1);
    QVERIFY(fixture.Dialogs->Boxes[0].Text.contains(QStringLiteral("正则表达式有误")));
    QCOMPARE(SrtTexts(fixture.Table()), QStringList({"a(b", "c"}));
    QCOMPARE(fixture.Steps(), steps);

    field->setText("\\(");
    QVERIFY(field->styleSheet().isEmpty());
    QCOMPARE(field->toolTip(), QStringLiteral("查找内容"));
    QTest::qWait(400);
    QCOMPARE(SrtTexts(fixture.Table()), QStringList{"a(b"});
}

// A pattern that backtracks on every record runs long enough for the progress dialog to show;
// its 取消 ends the run with the file, the history and the cursor as they were, and no box.
void TestMainWindowTextVariants::longRegexRunCanBeCancelledAndChangesNothing()
{
    QStringList texts(RunawayRecords, QString(60, u'a') + u'b');
    texts.append(QStringLiteral("aa"));
    TTextFixture fixture(texts);
    // Shown at once: the run must still be under way when the test cancels it.
    fixture.Window->RegexRunWatch().SetShowAfterMs(0);
    const QStringList steps = fixture.Steps();
    fixture.Search(RegexMode, "(a+)+$", "x");
    bool cancelled = false;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto *dialog = fixture.Window->findChild<QProgressDialog *>(QStringLiteral("dlgRunProgress"));
        if (!cancelled && dialog && dialog->isVisible()) {
            cancelled = true;
            dialog->findChild<QPushButton *>()->click();
        }
    });
    watcher.start(20);
    for (TActionId id : {A::actReplaceAll, A::actFindNext, A::actFilter}) {
        cancelled = false;
        fixture.Run(id);
        QVERIFY2(cancelled, "the run ended before its progress showed");
        QCOMPARE(fixture.Table().RecordCount(), texts.size());
        QCOMPARE(fixture.Table().RecNo(), 1);
        QVERIFY(fixture.Window->statusBar()->currentMessage().contains(QStringLiteral("已取消")));
    }
    QCOMPARE(SrtTexts(fixture.Table()), texts);
    QCOMPARE(fixture.Steps(), steps);
    QVERIFY(fixture.Dialogs->Boxes.isEmpty());
}

CUEMILL_TEST_MAIN(TestMainWindowTextVariants)
#include "tst_mainwindow_textvariants.moc"
