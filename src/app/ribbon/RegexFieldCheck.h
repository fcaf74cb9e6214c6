#pragma once

#include <QObject>
#include <QString>

class QCheckBox;
class QComboBox;
class QLineEdit;

// Checks the search field as the user types while the search mode is a regular expression:
// an invalid pattern turns the field red and shows what is wrong, and where, under it at
// once, before any search runs. Any other mode leaves the field as it is.
class TRegexFieldCheck : public QObject {
    Q_OBJECT

public:
    TRegexFieldCheck(QLineEdit *field, QComboBox *mode, QCheckBox *caseSensitive, int regexModeIndex,
                     QObject *parent = nullptr);

    // The message for an invalid pattern; empty while the pattern is valid or not a pattern.
    QString Problem() const { return FProblem; }

private:
    void Check();

    QLineEdit *FField;
    QComboBox *FMode;
    QCheckBox *FCaseSensitive;
    int FRegexModeIndex;
    QString FHint;
    QString FProblem;
};
