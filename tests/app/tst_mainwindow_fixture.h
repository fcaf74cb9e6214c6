#pragma once

#include "FakeMediaPlayer.h"
#include "SrtFixture.h"
#include "TestFiles.h"
#include "app/Main.h"
#include "app/actions/ActionRegistry.h"
#include "commands/SrtActionCommander.h"

#include <QDialog>
#include <QInputMethodEvent>
#include <QQueue>
#include <QTemporaryDir>
#include <QTime>
#include <QtTest>
#include <functional>

// Answers the window's boxes and dialogs from queues and records what was asked.
struct TFakeDialogs : TMainDialogs {
    struct TBox {
        QMessageBox::Icon Icon;
        QString Caption;
        QString Text;
    };
    QList<TBox> Boxes;
    QQueue<QMessageBox::StandardButton> Answers; // empty: the box is closed (Cancel / Escape)
    QList<QString> FileDialogs;                   // name of each dialog run
    QList<QString> Proposals;
    QList<QString> StartFolders;                  // StartFolder() when each dialog ran
    QQueue<QString> Files;                        // empty: the dialog is cancelled
    QList<QUrl> OpenedUrls;
    // Each modal dialog run, by object name; an answer sets the dialog's controls and returns
    // QDialog::Accepted or Rejected. Without an answer the dialog is rejected (Escape).
    QList<QString> ModalDialogs;
    QQueue<std::function<int(QDialog &)>> DialogAnswers;

    QMessageBox::StandardButton MessageBox(QMessageBox::Icon icon, const QString &caption, const QString &text,
                                           QMessageBox::StandardButtons) override
    {
        Boxes << TBox{icon, caption, text};
        return Answers.isEmpty() ? QMessageBox::Cancel : Answers.dequeue();
    }
    QString RunFileDialog(const TFileDialogKind &kind, const QString &proposal) override
    {
        FileDialogs << QString::fromLatin1(kind.Name);
        Proposals << proposal;
        StartFolders << StartFolder();
        return Files.isEmpty() ? QString() : Files.dequeue();
    }
    int Exec(QDialog &dialog) override
    {
        ModalDialogs << dialog.objectName();
        return DialogAnswers.isEmpty() ? int(QDialog::Rejected) : DialogAnswers.dequeue()(dialog);
    }
    void OpenUrl(const QUrl &url) override { OpenedUrls << url; }
    QList<QStringList> Restarts;
    void Restart(const QStringList &arguments) override { Restarts << arguments; }
    QStringList Texts() const
    {
        QStringList texts;
        for (const TBox &box : Boxes)
            texts << box.Text;
        return texts;
    }
};

// Types text into a widget as an input method commits it.
inline void TypeInto(QWidget *widget, const QString &text)
{
    widget->setFocus();
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(widget, &event);
}

// Four texts, three of which hold "apple" in some case.
inline QStringList Words()
{
    return {QStringLiteral("Apple pie"), QStringLiteral("banana"), QStringLiteral("apple"), QStringLiteral("cherry apple")};
}

// SRT text of one record per text, one second apart, as the program writes it.
inline QByteArray SrtBytes(const QStringList &texts)
{
    QByteArray bytes;
    for (int i = 0; i < texts.size(); ++i) {
        if (i > 0)
            bytes += "\r\n";
        const QTime start = QTime::fromMSecsSinceStartOfDay((i + 1) * 1000);
        bytes += QStringLiteral("%1\r\n%2 --> %3\r\n%4\r\n")
                     .arg(i + 1)
                     .arg(start.toString(u"HH:mm:ss,zzz"), start.addMSecs(500).toString(u"HH:mm:ss,zzz"), texts[i])
                     .toUtf8();
    }
    return bytes;
}

// A window on a settings file of its own in a temporary folder, its dialogs answered by a fake
// and its video played by a fake.
struct TWindowFixture {
    QTemporaryDir Dir;
    TFakeDialogs *Dialogs = nullptr;
    TFakeMediaPlayer *Player = nullptr;
    std::unique_ptr<TfrmMain> Window;

    QString Path(const QString &name) const { return Dir.filePath(name); }
    QString IniFile() const { return Path(QStringLiteral("cuemill.ini")); }
    QString RecoveryFolder() const { return Path(QStringLiteral("recovery")); }

    QString WriteSrt(const QString &name, const QStringList &texts) const
    {
        const QString path = Path(name);
        WriteAll(path, SrtBytes(texts));
        return path;
    }

    TfrmMain &Create(const QStringList &arguments = {})
    {
        auto dialogs = std::make_unique<TFakeDialogs>();
        Dialogs = dialogs.get();
        auto player = std::make_unique<TFakeMediaPlayer>();
        Player = player.get();
        Window = std::make_unique<TfrmMain>(QStringList{QStringLiteral("cuemill")} + arguments, IniFile(),
                                            std::move(dialogs), std::move(player), RecoveryFolder());
        return *Window;
    }
    TfrmMain &Show(const QStringList &arguments = {})
    {
        TfrmMain &window = Create(arguments);
        window.show();
        QCoreApplication::processEvents();
        return window;
    }

    TSrtActionCommander &Commander() const { return Window->Commander(); }
    TSrtSubTitleDataTable &Table() const { return *Commander().SrtSubTitle(); }
    QAction *Action(TActionId id) const { return Window->Actions().Action(id); }
    void Run(TActionId id) const { Action(id)->trigger(); }
    QStringList Steps() const
    {
        QStringList steps;
        TDataTable &history = *Commander().HistoryManager()->HistoryDataTable();
        for (int recNo = 1; recNo <= history.RecordCount(); ++recNo)
            steps << history.ValueAt(recNo, 1).Text();
        return steps;
    }
};
