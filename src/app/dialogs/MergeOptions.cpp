/*
 * Builds the merge dialog top to bottom: time rule, separator, insert position, the
 * unmatched-records setting and the import file, then the operation group. The getters turn the
 * selected items into the command's values. Radio indexes become TSrtTimeMergeMode and
 * MergePosition, and the separator combo index becomes a text. The caller hands over the import
 * dialog with SetImportDialog, may add a sub-caption, and reads the values after OK. OK is refused
 * while the file name is blank.
 */
#include "app/dialogs/MergeOptions.h"

#include "app/widgets/RadioGroup.h"
#include "core/Errors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// The order matches the combo items added in BuildSeparatorRow, so the current index is compared
// directly with these.
enum TSeparatorItem { siNone, siCrLf, siCustom };

// Kept as source text so that tr can translate it both in the constructor and in SetSubCaption.
const char *const Caption = QT_TRANSLATE_NOOP("TfrmMergeOptions", "合并导入");

} // namespace

TfrmMergeOptions::TfrmMergeOptions(QWidget *parent)
    : TOptionsDialog(QStringLiteral("frmMergeOptions"), tr(Caption), parent)
{
    // Created top to bottom, which is the tab order.
    grpTimeAdjustMode = new TRadioGroup(tr("时间调整"),
                                        {tr("以编辑环境中的时间为准"), tr("以导入数据的时间为准"),
                                         tr("取两者的中间时间")},
                                        1, this);
    grpTimeAdjustMode->setObjectName(QStringLiteral("grpTimeAdjustMode"));
    // Editing time is chosen at first.
    grpTimeAdjustMode->SetItemIndex(0);
    AddWidget(grpTimeAdjustMode);
    AddGroup(tr("分隔符"), {BuildSeparatorRow()});
    grpMergePosition = new TRadioGroup(tr("插入位置"),
                                       {tr("插入到现有字幕之前"), tr("追加到现有字幕之后")}, 2,
                                       this);
    grpMergePosition->setObjectName(QStringLiteral("grpMergePosition"));
    // Appending after the existing subtitles is chosen at first.
    grpMergePosition->SetItemIndex(1);
    AddWidget(grpMergePosition);
    AddWidget(BuildMatchSettings());
    FImportFile = new TFileNameField(this);
    AddGroup(tr("合并导入文件"), {FImportFile});
    AddOperationGroup();
}

QWidget *TfrmMergeOptions::BuildSeparatorRow()
{
    auto *row = new QWidget(this);
    drpSeparator = new QComboBox(row);
    drpSeparator->setObjectName(QStringLiteral("drpSeparator"));
    drpSeparator->addItems({tr("无"), tr("回车换行(13,10)"), tr("自定义")});
    // CR LF is the separator chosen at first.
    drpSeparator->setCurrentIndex(siCrLf);
    mmoSeparator = new QPlainTextEdit(row);
    mmoSeparator->setObjectName(QStringLiteral("mmoSeparator"));
    // Tab moves to the next control instead of being typed into the separator.
    mmoSeparator->setTabChangesFocus(true);
    mmoSeparator->setFixedHeight(44);
    // The row keeps its height while the field is hidden, so the dialog does not jump.
    QSizePolicy policy = mmoSeparator->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    mmoSeparator->setSizePolicy(policy);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(drpSeparator, 0, Qt::AlignTop);
    layout->addWidget(mmoSeparator, 1);
    connect(drpSeparator, &QComboBox::currentIndexChanged, this, &TfrmMergeOptions::drpSeparatorChange);
    // Called once by hand, since the signal fires only on later changes, so the custom field
    // starts hidden to match CR LF.
    drpSeparatorChange();
    return row;
}

QWidget *TfrmMergeOptions::BuildMatchSettings()
{
    auto *group = new QGroupBox(tr("匹配设置"), this);
    chkImportUnmatched = new QCheckBox(tr("导入不能匹配的记录"), group);
    chkImportUnmatched->setObjectName(QStringLiteral("chkImportUnmatched"));
    auto *note = new QLabel(tr("若导入数据中无法找到与现有字幕匹配的记录，则无法实施字幕合并，"
                                           "设置是否以追加方式导入到当前编辑环境中。"),
                            group);
    note->setWordWrap(true);
    // Keeps the wrapped note from squeezing into a narrow column of the fixed-size dialog.
    note->setMinimumWidth(360);
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(chkImportUnmatched);
    layout->addWidget(note);
    return group;
}

void TfrmMergeOptions::drpSeparatorChange()
{
    mmoSeparator->setVisible(drpSeparator->currentIndex() == siCustom);
}

void TfrmMergeOptions::SetImportDialog(TFileChooser importDialog)
{
    FImportFile->SetChooser(std::move(importDialog));
}

void TfrmMergeOptions::SetSubCaption(const QString &text)
{
    FSubCaption = text;
    // Always built from the base caption, so repeated calls replace the previous sub-caption
    // instead of stacking it.
    setWindowTitle(tr(Caption) + QStringLiteral(" - ") + text);
}

TSrtTimeMergeMode TfrmMergeOptions::TimeMergeMode() const
{
    switch (grpTimeAdjustMode->ItemIndex()) {
    case 1: return tgmImportingTime;
    case 2: return tgmMidTime;
    // Index 0 and any other index, including none selected, give the editing time.
    default: return tgmEditingTime;
    }
}

QString TfrmMergeOptions::Separator() const
{
    switch (drpSeparator->currentIndex()) {
    case siCrLf: return QStringLiteral("\r\n");
    // The custom text's line breaks become CR LF, so "a\nb" gives "a\r\nb".
    case siCustom: return CrLfLines(mmoSeparator->toPlainText());
    default: return QString();
    }
}

::MergePosition TfrmMergeOptions::MergePosition() const
{
    switch (grpMergePosition->ItemIndex()) {
    case 0: return mpInsertBefore;
    case 1: return mpAppendAfter;
    default: break;
    }
    throw ECuemillError(QStringLiteral("Unexpected Option"));
}

bool TfrmMergeOptions::ImportUnmatched() const
{
    return chkImportUnmatched->isChecked();
}

QString TfrmMergeOptions::ImportFileName() const
{
    return FImportFile->FileName();
}

bool TfrmMergeOptions::CanAccept()
{
    // Only a blank name is refused; whether the file exists is not checked here.
    if (!ImportFileName().trimmed().isEmpty())
        return true;
    ShowProblem(tr("请输入或选择要合并导入的字幕文件。"));
    FImportFile->Edit()->setFocus();
    return false;
}
