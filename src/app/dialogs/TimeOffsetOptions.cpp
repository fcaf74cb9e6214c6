/*
 * Builds the common body of the offset dialogs and reads the user's choices back from their group
 * widgets. Subclasses pass only an object name and three captions. Every one of them gets the same
 * groups, including a time editor named edtOffsetTime.
 */
#include "app/dialogs/TimeOffsetOptions.h"

#include "app/widgets/DirectionGroup.h"
#include "app/widgets/ScopeGroup.h"
#include "app/widgets/TimeGroup.h"

TTimeOffsetOptions::TTimeOffsetOptions(const QString &objectName, const QString &caption,
                                       const QString &directionCaption, const QString &timeCaption,
                                       QWidget *parent)
    : TOptionsDialog(objectName, caption, parent)
{
    AddBanner();
    grpScope = AddScopeGroup();
    grpDirection = AddDirectionGroup(directionCaption);
    // Every subclass names this editor edtOffsetTime; only the caption above it differs.
    grpOffsetTime = AddTimeGroup(timeCaption, QStringLiteral("edtOffsetTime"));
    AddOperationGroup();
}

// These three accessors forward to the group widgets, so they report what the widgets hold at the
// moment of the call.
ActionScope TTimeOffsetOptions::Scope() const
{
    return grpScope->Scope();
}

TSrtTimeMoveDirection TTimeOffsetOptions::Direction() const
{
    return grpDirection->Direction();
}

TSrtTimeManager TTimeOffsetOptions::OffsetTime() const
{
    return grpOffsetTime->Time();
}
