#pragma once

#include "core/InterfaceLanguage.h"

#include <QDialog>

class QRadioButton;

// Lets the user pick the interface language. Each language is named in itself, so that a
// user who cannot read the language shown still finds their own.
class TLanguageDialog : public QDialog {
    Q_OBJECT

public:
    explicit TLanguageDialog(TInterfaceLanguage current, QWidget *parent = nullptr);

    TInterfaceLanguage Language() const;
    void SetLanguage(TInterfaceLanguage language);

private:
    QRadioButton *optChinese;
    QRadioButton *optEnglish;
};
