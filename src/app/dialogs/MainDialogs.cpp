#include "app/dialogs/MainDialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

QStringList MainDialogs::NameFilters(const char *filter)
{
    const QStringList parts = QString::fromUtf8(filter).split(u'|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        filters << QStringLiteral("%1 (%2)").arg(parts[i], patterns.replace(u';', u' '));
    }
    return filters;
}

QMessageBox::StandardButton TModalMainDialogs::MessageBox(QMessageBox::Icon icon, const QString &caption,
                                                          const QString &text, QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, caption, text, buttons, FOwner);
    return QMessageBox::StandardButton(box.exec());
}

QString TModalMainDialogs::RunFileDialog(const TFileDialogKind &kind, const QString &proposal)
{
    QFileDialog dialog(FOwner, QString::fromUtf8(kind.Title));
    dialog.setObjectName(QString::fromLatin1(kind.Name));
    dialog.setNameFilters(MainDialogs::NameFilters(kind.Filter));
    dialog.setDefaultSuffix(QString::fromLatin1(kind.DefaultSuffix));
    if (kind.Save) {
        // A name typed without an extension takes the one of the file type chosen.
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString &filter) {
            const qsizetype star = filter.indexOf(QStringLiteral("*."));
            if (star >= 0)
                dialog.setDefaultSuffix(filter.sliced(star + 2).section(QRegularExpression(QStringLiteral("[ )]")), 0, 0));
        });
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (!StartFolder().isEmpty())
        dialog.setDirectory(StartFolder());
    dialog.selectFile(proposal);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString chosen = dialog.selectedFiles().constFirst();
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

void ShowErrorMessage(TMainDialogs &dialogs, const std::exception &error)
{
    dialogs.MessageBox(QMessageBox::Critical, QApplication::applicationDisplayName(), QString::fromUtf8(error.what()),
                       QMessageBox::Ok);
}
