#include "app/ribbon/RibbonGroup.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int RowsPerColumn = 3;

} // namespace

TRibbonGroup::TRibbonGroup(const QString &caption, QWidget *parent)
    : QFrame(parent)
    , FGrid(new QGridLayout)
    , FCaption(new QLabel(caption))
{
    FGrid->setContentsMargins(2, 2, 2, 0);
    FGrid->setHorizontalSpacing(1);
    FGrid->setVerticalSpacing(0);
    for (int row = 0; row < RowsPerColumn; ++row)
        FGrid->setRowStretch(row, 1);
    FCaption->setAlignment(Qt::AlignCenter);
    FCaption->setForegroundRole(QPalette::PlaceholderText);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 1);
    layout->setSpacing(1);
    layout->addLayout(FGrid, 1);
    layout->addWidget(FCaption);
}

QString TRibbonGroup::Caption() const
{
    return FCaption->text();
}

void TRibbonGroup::AddLarge(QWidget *item)
{
    StartColumn();
    Place(item, RowsPerColumn);
    FRow = RowsPerColumn;
}

void TRibbonGroup::AddSmall(QWidget *item)
{
    if (FColumn < 0 || FRow >= RowsPerColumn)
        StartColumn();
    Place(item, 1);
    ++FRow;
}

void TRibbonGroup::AddLabelled(const QString &caption, QWidget *control)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->addWidget(new QLabel(caption));
    layout->addStretch();
    layout->addWidget(control);
    if (FColumn < 0 || FRow >= RowsPerColumn)
        StartColumn();
    FGrid->addWidget(row, FRow, FColumn);
    FItems << control;
    ++FRow;
}

void TRibbonGroup::AddSeparator()
{
    auto *line = new QFrame;
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    StartColumn();
    FGrid->addWidget(line, 0, FColumn, RowsPerColumn, 1);
    FRow = RowsPerColumn;
    FSeparators << FItems.size();
}

void TRibbonGroup::StartColumn()
{
    ++FColumn;
    FRow = 0;
}

void TRibbonGroup::Place(QWidget *item, int rowSpan)
{
    FGrid->addWidget(item, FRow, FColumn, rowSpan, 1, rowSpan == 1 ? Qt::AlignLeft : Qt::Alignment());
    FItems << item;
}
