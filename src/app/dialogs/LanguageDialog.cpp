/*
 * Offers the two interface languages as radio buttons with one parent, so they exclude each other
 * and SetLanguage leaves exactly one checked. The caller reads Language after OK.
 */
#include "app/dialogs/LanguageDialog.h"

#include <QDialogButtonBox>
#include <QRadioButton>
#include <QVBoxLayout>

TLanguageDialog::TLanguageDialog(TInterfaceLanguage current, QWidget *parent)
    : QDialog(parent)
    // Each language in its own words: never translated.
    , optChinese(new QRadioButton(QStringLiteral("中文"), this))
    , optEnglish(new QRadioButton(QStringLiteral("English"), this))
{
    setObjectName(QStringLiteral("frmLanguage"));
    setWindowTitle(tr("语言 / Language"));
    // Wide enough for its title, which names the command in both languages.
    setMinimumWidth(320);
    optChinese->setObjectName(QStringLiteral("optChinese"));
    optEnglish->setObjectName(QStringLiteral("optEnglish"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(optChinese);
    layout->addWidget(optEnglish);
    layout->addWidget(buttons);
    SetLanguage(current);
}

TInterfaceLanguage TLanguageDialog::Language() const
{
    // Anything other than English being checked reads as Chinese, which also covers neither button
    // being checked.
    return optEnglish->isChecked() ? TInterfaceLanguage::English : TInterfaceLanguage::Chinese;
}

void TLanguageDialog::SetLanguage(TInterfaceLanguage language)
{
    (language == TInterfaceLanguage::English ? optEnglish : optChinese)->setChecked(true);
}
