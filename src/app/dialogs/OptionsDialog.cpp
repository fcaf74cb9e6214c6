/*
 * Base of the option dialogs: the constructor sets caption, window flags, font and a fixed-size
 * vertical layout. Subclasses then call the Add helpers in display order, ending with
 * AddOperationGroup, which places the problem line and wires OK to accept. accept checks every
 * time editor created through NewTimeGroup, then the subclass's CanAccept, and only then clears
 * the problem line and closes. Messages go through a lent messenger when one is set, otherwise
 * through a box parented to the dialog.
 */
#include "app/dialogs/OptionsDialog.h"

#include "app/widgets/DirectionGroup.h"
#include "app/widgets/OperationGroup.h"
#include "app/widgets/ScopeGroup.h"
#include "app/widgets/TimeBanner.h"
#include "app/widgets/TimeEdit.h"
#include "app/widgets/TimeGroup.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TOptionsDialog::TOptionsDialog(const QString &objectName, const QString &caption, QWidget *parent)
    : QDialog(parent)
    , FLayout(new QVBoxLayout(this))
    , lblProblem(new QLabel(this))
{
    setObjectName(objectName);
    setWindowTitle(caption);
    // A fixed-size dialog with only a title and a close button; SetResizable replaces these flags.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    QFont dialogFont = font();
    // The families are tried in this order, so the dialog finds a Chinese font on systems that
    // lack the first.
    dialogFont.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Micro Hei")});
    dialogFont.setPixelSize(12);
    setFont(dialogFont);
    // The dialog takes its layout's size and cannot be resized, until SetResizable.
    FLayout->setSizeConstraint(QLayout::SetFixedSize);

    lblProblem->setObjectName(QStringLiteral("lblProblem"));
    lblProblem->setWordWrap(true);
    lblProblem->setStyleSheet(QStringLiteral("color: #c00000;"));
    // Hidden until ShowProblem receives a non-empty text; AddOperationGroup places it above the
    // buttons.
    lblProblem->hide();
}

QString TOptionsDialog::CrLfLines(const QString &text)
{
    QString lines = text;
    // Every break form is first reduced to LF, so none is doubled: "a\r\nb\rc\n" becomes
    // "a\nb\nc\n" and then "a\r\nb\r\nc\r\n".
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(u'\r', u'\n');
    lines.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return lines;
}

void TOptionsDialog::SetMessenger(TMessenger messenger)
{
    FMessenger = std::move(messenger);
}

QString TOptionsDialog::Problem() const
{
    return lblProblem->text();
}

void TOptionsDialog::accept()
{
    // Editors are checked top to bottom; the first invalid one stops the check with its message
    // and takes the focus.
    for (TTimeEdit *edit : FTimeEdits) {
        if (!edit->ValidateEntry()) {
            ShowProblem(TTimeEdit::InvalidTimeMessage(edit->text()));
            edit->setFocus();
            return;
        }
    }
    // CanAccept runs only once all times are valid, so subclasses can read them there.
    if (!CanAccept())
        return;
    // Clears a problem left from an earlier refusal before closing.
    ShowProblem(QString());
    QDialog::accept();
}

void TOptionsDialog::AddBanner()
{
    auto *banner = new QLabel(this);
    banner->setObjectName(QStringLiteral("imgBanner"));
    // The banner is drawn from the caption, so the title must be set before AddBanner.
    banner->setPixmap(TimeBanner::Draw(windowTitle()));
    banner->setFixedSize(TimeBanner::Width, TimeBanner::Height);
    FLayout->addWidget(banner, 0, Qt::AlignHCenter);
}

TScopeGroup *TOptionsDialog::AddScopeGroup()
{
    auto *group = new TScopeGroup(this);
    FLayout->addWidget(group);
    return group;
}

TDirectionGroup *TOptionsDialog::AddDirectionGroup(const QString &caption)
{
    auto *group = new TDirectionGroup(caption, this);
    FLayout->addWidget(group);
    return group;
}

TTimeGroup *TOptionsDialog::AddTimeGroup(const QString &caption, const QString &editName)
{
    TTimeGroup *group = NewTimeGroup(caption, editName);
    FLayout->addWidget(group);
    return group;
}

TTimeGroup *TOptionsDialog::NewTimeGroup(const QString &caption, const QString &editName)
{
    auto *group = new TTimeGroup(caption, editName, this);
    // Registered here, not in AddTimeGroup, so a group the caller places in its own row is still
    // checked on OK.
    FTimeEdits << group->Edit();
    // An editor that refuses an entry shows why in the problem line at once.
    connect(group->Edit(), &TTimeEdit::EntryRejected, this, &TOptionsDialog::ShowProblem);
    return group;
}

void TOptionsDialog::AddWidget(QWidget *widget, int stretch)
{
    FLayout->addWidget(widget, stretch);
}

QGroupBox *TOptionsDialog::AddGroup(const QString &caption, std::initializer_list<QWidget *> widgets, int stretch)
{
    auto *group = new QGroupBox(caption, this);
    auto *layout = new QVBoxLayout(group);
    for (QWidget *widget : widgets)
        layout->addWidget(widget);
    FLayout->addWidget(group, stretch);
    return group;
}

void TOptionsDialog::AddSideBySide(QWidget *left, QWidget *right)
{
    auto *row = new QHBoxLayout;
    row->addWidget(left, 1);
    row->addWidget(right, 1);
    FLayout->addLayout(row);
}

TOperationGroup *TOptionsDialog::AddOperationGroup()
{
    auto *group = new TOperationGroup(this);
    connect(group, &TOperationGroup::OkClicked, this, &TOptionsDialog::accept);
    connect(group, &TOperationGroup::CancelClicked, this, &TOptionsDialog::reject);
    // The problem line goes just above the buttons; until this call it is in no layout.
    FLayout->addWidget(lblProblem);
    FLayout->addWidget(group);
    return group;
}

void TOptionsDialog::SetResizable()
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    // Drops the fixed size that the constructor set, so the user can resize the dialog.
    FLayout->setSizeConstraint(QLayout::SetDefaultConstraint);
}

void TOptionsDialog::ShowProblem(const QString &text)
{
    lblProblem->setText(text);
    // An empty text hides the line, so it takes no room.
    lblProblem->setVisible(!text.isEmpty());
}

QMessageBox::StandardButton TOptionsDialog::Message(QMessageBox::Icon icon, const QString &text,
                                                    QMessageBox::StandardButtons buttons)
{
    // A lent messenger answers in place of a box, captioned with the dialog's title.
    if (FMessenger)
        return FMessenger(icon, windowTitle(), text, buttons);
    QMessageBox box(icon, windowTitle(), text, buttons, this);
    return QMessageBox::StandardButton(box.exec());
}
