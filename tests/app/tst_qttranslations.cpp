/*
 * Checks that choosing an interface language also switches the text of Qt's own widgets. Message
 * box buttons and the Open button of Qt's widget file dialog turn Chinese after
 * `InterfaceLanguage::Install(Chinese)` and return to English after installing English. Each check
 * builds a new box or dialog after the install it tests.
 */
#include "TestMain.h"
#include "core/InterfaceLanguage.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

// Qt's own boxes and dialogs speak the language of the window.
class TestQtTranslations : public QObject {
    Q_OBJECT

private slots:
    void standardButtonsAndDialogsFollowTheLanguage();
};

void TestQtTranslations::standardButtonsAndDialogsFollowTheLanguage()
{
    // The English baseline is taken before any language is installed, so the Chinese texts below
    // can only come from the install.
    QMessageBox english(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("t"),
                        QMessageBox::Yes | QMessageBox::Cancel);
    QCOMPARE(english.button(QMessageBox::Cancel)->text(), QStringLiteral("Cancel"));

    QVERIFY(InterfaceLanguage::Install(TInterfaceLanguage::Chinese));
    QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("t"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // The translated Yes keeps its mnemonic as a bracketed &Y after the Chinese word, while Cancel
    // has no mnemonic to keep.
    QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("是(&Y)"));
    QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("取消"));

    QFileDialog dialog;
    // Without this option the platform's own dialog could be used, which has no QDialogButtonBox
    // child to find and whose Open text would not come from Qt's translations.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    auto *buttons = dialog.findChild<QDialogButtonBox *>();
    // Guards the dereference on the next line, so a dialog without a button box fails the test
    // instead of crashing.
    QVERIFY(buttons);
    QCOMPARE(buttons->button(QDialogButtonBox::Open)->text(), QStringLiteral("打开(&O)"));

    // Switching to English takes Qt's Chinese away again.
    QVERIFY(InterfaceLanguage::Install(TInterfaceLanguage::English));
    // A new box, built after English is installed, must show English Cancel again.
    QMessageBox again(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("t"),
                      QMessageBox::Yes | QMessageBox::Cancel);
    QCOMPARE(again.button(QMessageBox::Cancel)->text(), QStringLiteral("Cancel"));
    QFileDialog englishDialog;
    englishDialog.setOption(QFileDialog::DontUseNativeDialog);
    englishDialog.setAcceptMode(QFileDialog::AcceptOpen);
    QCOMPARE(englishDialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Open)->text(),
             QStringLiteral("&Open"));
}

CUEMILL_TEST_MAIN(TestQtTranslations)
#include "tst_qttranslations.moc"
