/*
 * Runs Check on every change of the text, the mode or case sensitivity. A pattern is compiled only
 * while the mode's index equals the regex index, and the field's look and tooltip change only when
 * the problem text changes.
 */
#include "app/ribbon/RegexFieldCheck.h"

#include "core/UserRegex.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QToolTip>

TRegexFieldCheck::TRegexFieldCheck(QLineEdit *field, QComboBox *mode, QCheckBox *caseSensitive,
                                   int regexModeIndex, QObject *parent)
    : QObject(parent), FField(field), FMode(mode), FCaseSensitive(caseSensitive),
      FRegexModeIndex(regexModeIndex), FHint(field->toolTip())
{
    connect(field, &QLineEdit::textChanged, this, &TRegexFieldCheck::Check);
    connect(mode, &QComboBox::currentIndexChanged, this, &TRegexFieldCheck::Check);
    connect(caseSensitive, &QCheckBox::toggled, this, &TRegexFieldCheck::Check);
}

void TRegexFieldCheck::Check()
{
    QString problem;
    if (FMode->currentIndex() == FRegexModeIndex) {
        const TUserRegex regex(FField->text(), FCaseSensitive->isChecked());
        if (!regex.IsValid())
            problem = regex.ErrorMessage();
    }
    // An unchanged problem does nothing, so the tip is not shown again on every keystroke.
    if (problem == FProblem)
        return;
    FProblem = problem;
    if (FProblem.isEmpty()) {
        FField->setStyleSheet(QString());
        FField->setToolTip(FHint);
        QToolTip::hideText();
        return;
    }
    FField->setStyleSheet(QStringLiteral("QLineEdit { background: #ffe0e0; color: #a00000; }"));
    FField->setToolTip(FProblem);
    // The tip opens just below the field's bottom-left corner, and only while the field is on
    // screen.
    if (FField->isVisible())
        QToolTip::showText(FField->mapToGlobal(QPoint(0, FField->height())), FProblem, FField);
}
