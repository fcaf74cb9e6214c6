/*
 * Turns the window's filter strings into Qt name filters and runs the toolkit's message boxes and
 * file dialogs, each modal and parented to the window. RunFileDialog starts in StartFolder. Once a
 * file is chosen, it sets StartFolder to that file's folder, so the next dialog of any kind opens
 * there. ShowErrorMessage sends exceptions through whatever TMainDialogs it is given, so a test
 * double receives them too.
 */
#include "app/dialogs/MainDialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

QStringList MainDialogs::NameFilters(const char *filter)
{
    const QStringList parts = QString::fromUtf8(filter).split(u'|');
    QStringList filters;
    // Steps through description and pattern pairs; a trailing description without patterns is
    // dropped. "A|*.a;*.b" gives "A (*.a *.b)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        // The filters keep their descriptions' source texts; the dialog shows them translated.
        const QString description = QCoreApplication::translate("FileTypes", parts[i].toUtf8().constData());
        filters << QStringLiteral("%1 (%2)").arg(description, patterns.replace(u';', u' '));
    }
    return filters;
}

QString MainDialogs::SuffixOfNameFilter(const QString &nameFilter)
{
    // "SSA字幕 (*.ssa)" gives "ssa"; a filter of several or of any extension gives none.
    static const QRegularExpression single(QStringLiteral("\\(\\*\\.([A-Za-z0-9]+)\\)$"));
    const QRegularExpressionMatch match = single.match(nameFilter.trimmed());
    return match.hasMatch() ? match.captured(1) : QString();
}

QMessageBox::StandardButton TModalMainDialogs::MessageBox(QMessageBox::Icon icon, const QString &caption,
                                                          const QString &text, QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, caption, text, buttons, FOwner);
    return QMessageBox::StandardButton(box.exec());
}

QString TModalMainDialogs::RunFileDialog(const TFileDialogKind &kind, const QString &proposal)
{
    // An empty Title keeps the toolkit's own caption; a set one is translated in the FileTypes
    // context, like the filter descriptions.
    QFileDialog dialog(FOwner, *kind.Title ? QCoreApplication::translate("FileTypes", kind.Title) : QString());
    dialog.setObjectName(QString::fromLatin1(kind.Name));
    dialog.setNameFilters(MainDialogs::NameFilters(kind.Filter));
    dialog.setDefaultSuffix(QString::fromLatin1(kind.DefaultSuffix));
    // A name typed without an extension takes that of the file type chosen, which also says
    // what the file is written as: "SSA字幕" and "film" give film.ssa.
    if (!dialog.defaultSuffix().isEmpty()) {
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString &filter) {
            const QString suffix = MainDialogs::SuffixOfNameFilter(filter);
            if (!suffix.isEmpty())
                dialog.setDefaultSuffix(suffix);
        });
    }
    // A save dialog accepts a name that does not exist yet; an open dialog accepts only an
    // existing file.
    if (kind.Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    // With no start folder set, the toolkit's own starting directory stays.
    if (!StartFolder().isEmpty())
        dialog.setDirectory(StartFolder());
    dialog.selectFile(proposal);
    // Cancel and an empty selection both give an empty path, which the interface defines as
    // cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString chosen = dialog.selectedFiles().constFirst();
    // Remembered for the next file dialog of any kind.
    SetStartFolder(QFileInfo(chosen).absolutePath());
    return chosen;
}

int TModalMainDialogs::Exec(QDialog &dialog)
{
    return dialog.exec();
}

void TModalMainDialogs::OpenUrl(const QUrl &url)
{
    QDesktopServices::openUrl(url);
}

void TModalMainDialogs::Restart(const QStringList &arguments)
{
    // Starts a separate, detached process of this program; this copy is not stopped here.
    QProcess::startDetached(QCoreApplication::applicationFilePath(), arguments);
}

void ShowErrorMessage(TMainDialogs &dialogs, const std::exception &error)
{
    // The exception's what() text is read as UTF-8.
    dialogs.MessageBox(QMessageBox::Critical, QApplication::applicationDisplayName(), QString::fromUtf8(error.what()),
                       QMessageBox::Ok);
}
