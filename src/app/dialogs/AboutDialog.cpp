/*
 * Builds the About dialog in its constructor: a drawn banner, then the application icon beside the
 * title, version, maker and home-page address on one grid, then a close button that rejects the
 * dialog. The home-page label is no link. An event filter on it turns a mouse release into
 * HomePageClicked, which carries the address for the window to open.
 */
#include "app/dialogs/AboutDialog.h"

#include "app/actions/ActionIcons.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

// A banner of our own drawing: the program has no picture files.
QPixmap Banner(const QSize &size)
{
    // A new pixmap's contents are undefined, so the gradient fill must cover all of it before the
    // name is drawn.
    QPixmap banner(size);
    QPainter painter(&banner);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, QColor(0x20, 0x20, 0x28));
    gradient.setColorAt(1, QColor(0x50, 0x58, 0x70));
    painter.fillRect(banner.rect(), gradient);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(40);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(banner.rect().adjusted(24, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Cuemill"));
    return banner;
}

} // namespace

TfrmAbout::TfrmAbout(const QUrl &makerHomePage, QWidget *parent) : QDialog(parent), FHomePage(makerHomePage)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(tr("关于"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(544, 409);
    QFont dialogFont = font();
    dialogFont.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Micro Hei")});
    dialogFont.setPixelSize(12);
    setFont(dialogFont);

    auto *banner = new QLabel;
    // Drawn at the dialog's fixed width of 544. The layout has no left or top margin, so the
    // banner spans the top edge.
    banner->setPixmap(Banner({544, 145}));
    auto *logo = new QLabel;
    logo->setPixmap(ApplicationIcon().pixmap(127, 127));
    logo->setFixedSize(127, 127);

    auto *title = new QLabel(tr("Cuemill 字幕编辑器"));
    title->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // VersionText is only marked for translation where it is defined; tr() translates it here at
    // run time.
    lblVersion = new QLabel(tr(VersionText.toUtf8().constData()));
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    auto *maker = new QLabel(QStringLiteral("Tarnwick"));
    QFont makerFont = maker->font();
    makerFont.setBold(true);
    makerFont.setPixelSize(20);
    maker->setFont(makerFont);
    lblHomePage = new QLabel(FHomePage.toString());
    lblHomePage->setObjectName(QStringLiteral("lblHomePage"));
    QFont linkFont(QStringLiteral("Courier New"));
    linkFont.setPixelSize(14);
    lblHomePage->setFont(linkFont);
    lblHomePage->setStyleSheet(QStringLiteral("color: blue;"));
    lblHomePage->setCursor(Qt::PointingHandCursor);
    // Without this filter, eventFilter never sees the label's mouse events, and the address cannot
    // be clicked.
    lblHomePage->installEventFilter(this);

    auto *close = new QPushButton(tr("关闭"));
    close->setDefault(true);
    // Closing rejects, giving the same result as pressing Escape.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 12, 12);
    layout->addWidget(banner, 0, 0, 1, 3);
    layout->addWidget(logo, 1, 0, 4, 1, Qt::AlignBottom | Qt::AlignLeft);
    layout->addWidget(title, 1, 1);
    layout->addWidget(lblVersion, 2, 1);
    layout->addWidget(maker, 3, 1);
    layout->addWidget(lblHomePage, 4, 1);
    layout->addWidget(close, 5, 2, Qt::AlignRight);
    layout->setColumnStretch(1, 1);
}

bool TfrmAbout::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lblHomePage && event->type() == QEvent::MouseButtonRelease)
        lblHomePageClick();
    // The event is always passed on, never consumed, so the label still gets it.
    return QDialog::eventFilter(watched, event);
}

void TfrmAbout::lblHomePageClick()
{
    emit HomePageClicked(FHomePage);
}
