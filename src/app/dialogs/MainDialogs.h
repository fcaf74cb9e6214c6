#pragma once

#include "app/dialogs/SubtitleFileFilters.h"

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <exception>

class QDialog;
class QWidget;

// What a file dialog of the window asks for.
struct TFileDialogKind {
    const char *Name;         // dlgOpen, dlgSave, ...
    const char *Title;        // empty for the toolkit's own title
    const char *Filter;       // "描述|*.a;*.b|..." pairs
    const char *DefaultSuffix;
    bool Save;                // a save dialog: asks before overwriting
};

namespace MainDialogs {
inline const TFileDialogKind Open{"dlgOpen", "", SubtitleFileFilters::Open(), "", false};
inline const TFileDialogKind Save{"dlgSave", "", SubtitleFileFilters::Save(), "srt", true};
inline constexpr TFileDialogKind Import{"dlgImport", QT_TRANSLATE_NOOP("FileTypes", "导入"),
                                        QT_TRANSLATE_NOOP("FileTypes", "支持的字幕文件") "|*.srt;*.ssa;*.ass|" QT_TRANSLATE_NOOP("FileTypes", "所有文件") "|*.*", "", false};
inline const TFileDialogKind Export{"dlgExport", QT_TRANSLATE_NOOP("FileTypes", "导出"), SubtitleFileFilters::Export(), "srt", true};
inline constexpr TFileDialogKind OpenVideo{"dlgOpenVideoFile", QT_TRANSLATE_NOOP("FileTypes", "打开视频"),
                                           QT_TRANSLATE_NOOP("FileTypes", "视频文件") "|*.avi;*.rm;*.rmvb;*.mpg;*.mpeg;*.wmv;*.mkv;*.ogm;*.mp4;*.m4v;*.mov;*.webm;*.ts;*.m2ts;*.flv"
                                           "|" QT_TRANSLATE_NOOP("FileTypes", "音频文件") "|*.wav;*.mp3;*.m4a;*.aac;*.flac;*.ogg;*.opus|" QT_TRANSLATE_NOOP("FileTypes", "所有文件") "|*.*", "", false};
// "A|x|B|y" as Qt's name filters "A (x)", "B (y)", with ";" between patterns turned to blanks.
QStringList NameFilters(const char *filter);
// The extension a name filter of one pattern stands for ("SSA字幕 (*.ssa)" gives "ssa"); empty
// for a filter of several patterns or of any file.
QString SuffixOfNameFilter(const QString &nameFilter);
} // namespace MainDialogs

// Everything of the window that waits for the user: message boxes, file dialogs, every modal
// dialog and the browser. The window asks through this, so tests can answer in place of a person.
class TMainDialogs {
public:
    virtual ~TMainDialogs() = default;
    virtual QMessageBox::StandardButton MessageBox(QMessageBox::Icon icon, const QString &caption, const QString &text,
                                                   QMessageBox::StandardButtons buttons) = 0;
    // The chosen path, empty when cancelled. `proposal` is the name shown at first.
    virtual QString RunFileDialog(const TFileDialogKind &kind, const QString &proposal) = 0;
    // Runs a dialog the window has built and set up, modally; returns QDialog::Accepted or
    // QDialog::Rejected. The window reads the dialog's values afterwards, so an answer in a
    // test sets the dialog's controls before it accepts.
    virtual int Exec(QDialog &dialog) = 0;
    virtual void OpenUrl(const QUrl &url) = 0;
    // Starts the program anew with `arguments`, once this copy has closed its window.
    virtual void Restart(const QStringList &arguments) = 0;

    // The folder the next file dialog starts in: the window sets it to its file's folder, and a
    // file chosen in any dialog makes its folder the one to start in until then.
    const QString &StartFolder() const { return FStartFolder; }
    void SetStartFolder(const QString &folder) { FStartFolder = folder; }

private:
    QString FStartFolder;
};

// The toolkit's own boxes and dialogs, owned by the window.
class TModalMainDialogs : public TMainDialogs {
public:
    explicit TModalMainDialogs(QWidget *owner) : FOwner(owner) {}
    QMessageBox::StandardButton MessageBox(QMessageBox::Icon icon, const QString &caption, const QString &text,
                                           QMessageBox::StandardButtons buttons) override;
    QString RunFileDialog(const TFileDialogKind &kind, const QString &proposal) override;
    int Exec(QDialog &dialog) override;
    void OpenUrl(const QUrl &url) override;
    void Restart(const QStringList &arguments) override;

private:
    QWidget *FOwner;
};

// The one way an error reaches the user: a critical box titled with the program's name that
// shows the error's message.
void ShowErrorMessage(TMainDialogs &dialogs, const std::exception &error);
