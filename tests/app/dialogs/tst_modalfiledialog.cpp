/*
 * Tests the main window's modal file dialogs as the toolkit shows them, and the helper that takes
 * a suffix from a name filter. WhenFileDialogOpens arms a polling timer before RunFileDialog is
 * called. RunFileDialog blocks in the dialog's event loop, so the timer fires inside that loop,
 * finds the open dialog, lets the test choose a type and type a name, and then accepts the dialog.
 * The data rows cover choosing the type before or after typing the name, and a name that already
 * has an extension.
 */
#include "TestMain.h"

#include "app/dialogs/MainDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace {

// Works the toolkit's file dialog as soon as it is open, then accepts it.
void WhenFileDialogOpens(const std::function<void(QFileDialog &)> &work)
{
    // The timer has no parent; it is freed through deleteLater once the dialog is found. Until
    // then it ticks every 10 ms inside whatever event loop is running, including the dialog's
    // modal loop.
    auto *poll = new QTimer;
    poll->setInterval(10);
    // The timer is the context object, so the connection goes away together with the timer.
    QObject::connect(poll, &QTimer::timeout, poll, [poll, work] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        // The active modal widget may not be a file dialog yet, or may not be shown yet; the poll
        // then waits for the next tick.
        if (!dialog || !dialog->isVisible())
            return;
        // Stopping before the work runs keeps a later tick from working the same dialog again
        // while the keys are processed or after it is accepted.
        poll->deleteLater();
        poll->stop();
        // A failing QVERIFY inside the work only returns from the work lambda, so the accept below
        // still closes the dialog and RunFileDialog can return.
        work(*dialog);
        // Through the base, where accepting is public; the file dialog's own checks still run.
        static_cast<QDialog *>(dialog)->accept();
    });
    poll->start();
}

} // namespace

// The window's file dialogs as the toolkit shows them.
class TestModalFileDialog : public QObject {
    Q_OBJECT

private slots:
    void exportTypeGivesANameWithoutExtensionItsOwn_data();
    void exportTypeGivesANameWithoutExtensionItsOwn();
    void suffixOfNameFilter_data();
    void suffixOfNameFilter();
};

void TestModalFileDialog::exportTypeGivesANameWithoutExtensionItsOwn_data()
{
    QTest::addColumn<bool>("typeFirst");
    QTest::addColumn<int>("typeSteps");   // Down keys in the file type list
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chosen");
    // One Down key moves from the first file type to the second; zero keys keep the first.
    QTest::newRow("SSA, name without extension") << true << 1 << "film-export" << "film-export.ssa";
    QTest::newRow("SRT, name without extension") << true << 0 << "film-export" << "film-export.srt";
    // The keys alternate Down, Up, so two steps go Down and then Up, back to the first type.
    QTest::newRow("SSA and back to SRT") << true << 2 << "film-export" << "film-export.srt";
    QTest::newRow("name typed first, then SSA") << false << 1 << "film-export" << "film-export.ssa";
    // A name that already carries an extension keeps it, even when a different type is chosen.
    QTest::newRow("SSA, name with its own extension") << true << 1 << "film-export.srt" << "film-export.srt";
}

// The user picks "SSA字幕 (*.ssa)" and types a name without extension: the file is .ssa, which is
// also what the export writes.
void TestModalFileDialog::exportTypeGivesANameWithoutExtensionItsOwn()
{
    QFETCH(bool, typeFirst);
    QFETCH(int, typeSteps);
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    QTemporaryDir dir;
    QWidget owner;
    TModalMainDialogs dialogs(&owner);
    // Starting in the temporary folder lets the last check compare the chosen file's folder with
    // it.
    dialogs.SetStartFolder(dir.path());
    // This must be armed before RunFileDialog, because that call does not return until the dialog
    // closes.
    WhenFileDialogOpens([&](QFileDialog &dialog) {
        // These object names belong to the toolkit's widget-based file dialog; the QVERIFY fails
        // if either control is not found.
        auto *types = dialog.findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(types && name);
        const auto chooseType = [&] {
            for (int i = 0; i < typeSteps; ++i)
                QTest::keyClick(types, i % 2 == 0 ? Qt::Key_Down : Qt::Key_Up);
        };
        if (typeFirst)
            chooseType();
        // Selecting everything first makes the typed text replace any name the dialog already
        // shows.
        name->selectAll();
        QTest::keyClicks(name, typed);
        if (!typeFirst)
            chooseType();
    });
    const QString file = dialogs.RunFileDialog(MainDialogs::Export, QStringLiteral("words"));
    QCOMPARE(QFileInfo(file).fileName(), chosen);
    QCOMPARE(QFileInfo(file).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
}

void TestModalFileDialog::suffixOfNameFilter_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("suffix");
    // Only a filter with exactly one concrete pattern gives a suffix; several patterns, the *.*
    // wildcard, or no parenthesised pattern all give an empty string.
    QTest::newRow("one pattern") << QString::fromUtf8("SSA字幕 (*.ssa)") << "ssa";
    QTest::newRow("several patterns") << QString::fromUtf8("支持的字幕文件 (*.srt *.ssa *.ass)") << "";
    QTest::newRow("any file") << QString::fromUtf8("所有文件 (*.*)") << "";
    QTest::newRow("no pattern") << QStringLiteral("SRT") << "";
}

void TestModalFileDialog::suffixOfNameFilter()
{
    QFETCH(QString, filter);
    QFETCH(QString, suffix);
    QCOMPARE(MainDialogs::SuffixOfNameFilter(filter), suffix);
}

CUEMILL_TEST_MAIN(TestModalFileDialog)
#include "tst_modalfiledialog.moc"
