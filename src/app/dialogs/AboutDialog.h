#pragma once

#include "app/config/HomePages.h"

#include <QDialog>
#include <QUrl>

class QLabel;

// The About box "关于": the program's name and version, the maker and a link to its home page.
class TfrmAbout : public QDialog {
    Q_OBJECT

public:
    static inline const QString VersionText = QStringLiteral(QT_TRANSLATE_NOOP("TfrmAbout", "版本 0.1"));

    explicit TfrmAbout(const QUrl &makerHomePage = QUrl(THomePages::DefaultMaker), QWidget *parent = nullptr);

    QLabel *HomePageLabel() const { return lblHomePage; }

signals:
    // lblHomePage was clicked; the window opens the address the way the help command does.
    void HomePageClicked(const QUrl &url);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void lblHomePageClick();

    QUrl FHomePage;
    QLabel *lblVersion;
    QLabel *lblHomePage;
};
