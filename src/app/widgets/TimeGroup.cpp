/*
 * Builds a group holding one fixed-width time editor and reads its text back as a TSrtTimeManager
 * by parsing it.
 */
#include "app/widgets/TimeGroup.h"

#include "app/widgets/TimeEdit.h"

#include <QHBoxLayout>

namespace {

// As wide as the edit panel's time editors, in the same font.
constexpr int TimeEditWidth = 129;

} // namespace

TTimeGroup::TTimeGroup(const QString &caption, const QString &editName, QWidget *parent)
    : QGroupBox(caption, parent)
    , FEdit(new TTimeEdit(this))
{
    FEdit->setObjectName(editName);
    QFont timeFont = FEdit->font();
    timeFont.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Micro Hei")});
    timeFont.setPixelSize(14);
    FEdit->setFont(timeFont);
    FEdit->setFixedWidth(TimeEditWidth);
    // Load sets the start value as the program's and unmodified, so leaving the editor untouched
    // skips the validation handler.
    FEdit->Load(QStringLiteral("00:00:00,000"));
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(FEdit);
    layout->addStretch();
}

TSrtTimeManager TTimeGroup::Time() const
{
    TSrtTimeManager time;
    time.Parse(FEdit->text());
    return time;
}
