/*
 * Builds the text import dialog: a text box with a load button, a group for how the text is cut,
 * and a group for the times. Text and Separator both pass the edits' text through CrLfLines, so
 * the text and the separator it is cut at share CR LF breaks. Under the empty-line option,
 * CanAccept rewrites the box with JoinEmptyLineRuns before OK. Loading goes through the chooser
 * given to SetOpenDialog and then ReadTextFile. A file that cannot be read whole is refused, and
 * its message goes to ShowProblem.
 */
#include "app/dialogs/TextImportOptions.h"

#include "core/LineList.h"

#include "core/Errors.h"
#include "formats/TextLines.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// A fixed 44-pixel-high box in which Tab moves the focus on rather than typing a tab.
QPlainTextEdit *SmallMemo(const QString &name, QWidget *parent)
{
    auto *memo = new QPlainTextEdit(parent);
    memo->setObjectName(name);
    memo->setTabChangesFocus(true);
    memo->setFixedHeight(44);
    return memo;
}

} // namespace

TfrmTextImportOptions::TfrmTextImportOptions(QWidget *parent)
    : TOptionsDialog(QStringLiteral("frmTextImportOptions"), tr("导入文本"), parent)
    , edtImportText(new QPlainTextEdit(this))
    , btnLoadFromFile(new QPushButton(tr("打开文件..."), this))
{
    edtImportText->setObjectName(QStringLiteral("edtImportText"));
    // No wrapping, so each line of text shows as one line, as the one-subtitle-per-line option
    // will cut it.
    edtImportText->setLineWrapMode(QPlainTextEdit::NoWrap);
    edtImportText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edtImportText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edtImportText->setTabChangesFocus(true);
    btnLoadFromFile->setObjectName(QStringLiteral("btnLoadFromFile"));
    btnLoadFromFile->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(btnLoadFromFile, &QPushButton::clicked, this, &TfrmTextImportOptions::btnLoadFromFileClick);
    AddGroup(tr("导入文本"), {edtImportText, btnLoadFromFile}, 1);
    AddWidget(BuildSplitOptions());
    AddWidget(BuildTimingOptions());
    AddOperationGroup();
    SetResizable();
    resize(560, 480);
}

QWidget *TfrmTextImportOptions::BuildTimingOptions()
{
    auto *group = new QGroupBox(tr("时间"), this);
    optZeroTimes = new QRadioButton(tr("全部为 00:00:00,000"), group);
    optZeroTimes->setObjectName(QStringLiteral("optZeroTimes"));
    // Zero times is the starting choice, so SequentialTimes() returns false unless the user
    // changes it.
    optZeroTimes->setChecked(true);
    optSequentialTimes = new QRadioButton(
        tr("从播放器位置起依次排列，每条为新字幕的默认时长（未打开视频时接在最后一条字幕之后）"), group);
    optSequentialTimes->setObjectName(QStringLiteral("optSequentialTimes"));
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(optZeroTimes);
    layout->addWidget(optSequentialTimes);
    return group;
}

bool TfrmTextImportOptions::SequentialTimes() const
{
    return optSequentialTimes->isChecked();
}

QWidget *TfrmTextImportOptions::BuildSplitOptions()
{
    auto *group = new QGroupBox(tr("分割选项"), this);
    optSingleLine = new QRadioButton(tr("每行作为一条字幕"), group);
    optSingleLine->setObjectName(QStringLiteral("optSingleLine"));
    optSingleLine->setChecked(true);
    optEmptyLineAsSeparator = new QRadioButton(tr("使用空行作为字幕分隔符(空行不能含空格)"), group);
    optEmptyLineAsSeparator->setObjectName(QStringLiteral("optEmptyLineAsSeparator"));
    optCustomSeparator = new QRadioButton(tr("自定义字幕分隔符："), group);
    optCustomSeparator->setObjectName(QStringLiteral("optCustomSeparator"));
    edtCustomSeparator = SmallMemo(QStringLiteral("edtCustomSeparator"), group);
    auto *layout = new QGridLayout(group);
    layout->addWidget(optSingleLine, 0, 0, 1, 2);
    layout->addWidget(optEmptyLineAsSeparator, 1, 0, 1, 2);
    layout->addWidget(optCustomSeparator, 2, 0, Qt::AlignTop);
    layout->addWidget(edtCustomSeparator, 2, 1);
    layout->setColumnStretch(1, 1);
    // toggled fires on both the button being unchecked and the one being checked. The handler only
    // reads the custom option's state, so either call leaves it right.
    for (QRadioButton *option : {optSingleLine, optEmptyLineAsSeparator, optCustomSeparator})
        connect(option, &QRadioButton::toggled, this, &TfrmTextImportOptions::optSeparatorClick);
    // The options were checked before this connect, so no signal has fired yet. This call sets the
    // separator box's starting state, disabled.
    optSeparatorClick();
    return group;
}

void TfrmTextImportOptions::SetOpenDialog(TFileChooser openDialog)
{
    FOpenDialog = std::move(openDialog);
}

QString TfrmTextImportOptions::Text() const
{
    return CrLfLines(edtImportText->toPlainText());
}

// Returns empty only when none of the three options is checked.
QString TfrmTextImportOptions::Separator() const
{
    if (optSingleLine->isChecked())
        return TLineList::CrLf;
    if (optEmptyLineAsSeparator->isChecked())
        return TLineList::CrLf + TLineList::CrLf;
    if (optCustomSeparator->isChecked())
        return CrLfLines(edtCustomSeparator->toPlainText());
    return QString();
}

// Example: the lines "", "a", "", "", "b", "" give "a", then CR LF and the empty line, then CR LF
// and "b", then CR LF for the last run. The result is "a\r\n\r\nb\r\n": the leading empty line is
// gone, the run in the middle is one empty line, and one trailing break is left.
QString TfrmTextImportOptions::JoinEmptyLineRuns(const QStringList &lines)
{
    QString result;
    bool previousEmpty = false;
    for (const QString &line : lines) {
        // An empty line appended to an empty result leaves it empty, which is how the empty
        // lines in front of the first text line disappear.
        if (!line.isEmpty() || !previousEmpty) {
            if (!result.isEmpty())
                result += TLineList::CrLf;
            result += line;
        }
        previousEmpty = line.isEmpty();
    }
    return result;
}

bool TfrmTextImportOptions::CanAccept()
{
    if (optEmptyLineAsSeparator->isChecked()) {
        // toPlainText uses \n breaks, so splitting on \n gives the lines.
        const QString joined = JoinEmptyLineRuns(edtImportText->toPlainText().split(u'\n'));
        // Goes back to \n breaks for the box; Text() turns them into CR LF again.
        edtImportText->setPlainText(QString(joined).replace(TLineList::CrLf, QStringLiteral("\n")));
    }
    // Never refuses OK; under the empty-line option it only rewrites the text first.
    return true;
}

void TfrmTextImportOptions::optSeparatorClick()
{
    edtCustomSeparator->setEnabled(optCustomSeparator->isChecked());
}

void TfrmTextImportOptions::btnLoadFromFileClick()
{
    // Without a chooser, the name is empty and the button does nothing. The last file name is
    // passed to the chooser as its starting suggestion.
    const QString fileName = FOpenDialog ? FOpenDialog(FLastFileName) : QString();
    if (fileName.isEmpty())
        return;
    // Stores only the file name, without its folder. It is stored before the read, so it is kept
    // even if the read fails.
    FLastFileName = QFileInfo(fileName).fileName();
    try {
        // ReadTextFile throws before setPlainText, so a failed read leaves the box as it was.
        // ShowProblem gets an empty text after a good read and the error's message after a failed
        // one.
        edtImportText->setPlainText(ReadTextFile(fileName).join(u'\n'));
        ShowProblem(QString());
    } catch (const ECuemillError &error) {
        ShowProblem(error.Message());
    }
}

QStringList TfrmTextImportOptions::ReadTextFile(const QString &fileName)
{
    TTextLines lines;
    lines.LoadFromFile(fileName);
    // Text the reader could not keep (bytes no encoding reads, NULs, a character cut off) is
    // refused with what was lost and where, rather than imported damaged.
    const TReadLoss &loss = lines.ReadLoss();
    if (!loss.IsLossless())
        throw EFormatError(tr("无法完整读出文件“%1”：%2")
                               .arg(QDir::toNativeSeparators(fileName), loss.Description(lines.Encoding())));
    return lines.ToStringList();
}
