/*
 * Builds the conversion dialog and keeps its preview in step. Changing the direction or the range
 * reruns UpdatePreview, which asks the lent source for the changes and lists one row per changed
 * record. The chosen conversion is the radio index cast to TChineseConversion, so the caption
 * order must match the enum's values.
 */
#include "app/dialogs/ChineseConvertOptions.h"

#include "app/widgets/ScopeGroup.h"
#include "core/Errors.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QCoreApplication>

namespace {

// Item i is the conversion of value i; made when asked, in the language of the moment.
QStringList ConversionCaptions()
{
    // Six captions. Conversion() rejects any index at or beyond this count.
    return {QCoreApplication::translate("ChineseConvertOptions", "简体→繁体"), QCoreApplication::translate("ChineseConvertOptions", "繁体→简体"),
            QCoreApplication::translate("ChineseConvertOptions", "简体→台湾正体(含台湾用词)"), QCoreApplication::translate("ChineseConvertOptions", "台湾正体→简体(含大陆用词)"),
            QCoreApplication::translate("ChineseConvertOptions", "简体→香港繁体"), QCoreApplication::translate("ChineseConvertOptions", "香港繁体→简体")};
}

// A text on one row of the preview: its line breaks shown as the editor's grid shows them.
QString OneLine(const QString &text)
{
    QString line = text;
    // "\r\n" is replaced before a bare '\n', so a two-character break gives one marker rather than
    // two.
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" ⏎ "));
    line.replace(QLatin1Char('\n'), QStringLiteral(" ⏎ "));
    return line;
}

} // namespace

TfrmChineseConvertOptions::TfrmChineseConvertOptions(TChineseConversion conversion, QWidget *parent)
    : TOptionsDialog(QStringLiteral("frmChineseConvertOptions"), tr("简繁转换"), parent)
{
    // Created top to bottom, which is the tab order.
    grpScope = AddScopeGroup();
    grpConversion = new TRadioGroup(tr("转换方式"), ConversionCaptions(), 2, this);
    grpConversion->setObjectName(QStringLiteral("grpConversion"));
    // Set before the signals are connected, so the initial choice triggers no preview.
    grpConversion->SetItemIndex(conversion);
    AddWidget(grpConversion);

    lstPreview = new QTreeWidget(this);
    lstPreview->setObjectName(QStringLiteral("lstPreview"));
    lstPreview->setHeaderLabels({tr("序号"), tr("原文"), tr("转换后")});
    lstPreview->setRootIsDecorated(false);
    lstPreview->setUniformRowHeights(true);
    lstPreview->setMinimumSize(520, 220);
    lstPreview->header()->setSectionResizeMode(QHeaderView::Interactive);
    lstPreview->setColumnWidth(0, 60);
    lstPreview->setColumnWidth(1, 220);
    lblPreview = new QLabel(this);
    lblPreview->setObjectName(QStringLiteral("lblPreview"));
    lblPreview->setWordWrap(true);
    AddGroup(tr("预览"), {lstPreview, lblPreview}, 1);
    AddOperationGroup();

    connect(grpConversion, &TRadioGroup::ItemIndexChanged, this, &TfrmChineseConvertOptions::UpdatePreview);
    connect(grpScope, &TRadioGroup::ItemIndexChanged, this, &TfrmChineseConvertOptions::UpdatePreview);
}

void TfrmChineseConvertOptions::SetPreviewSource(TPreviewSource source)
{
    // Previews at once, since nothing else triggers a preview until the user changes an option.
    FPreviewSource = std::move(source);
    UpdatePreview();
}

ActionScope TfrmChineseConvertOptions::Scope() const
{
    return grpScope->Scope();
}

TChineseConversion TfrmChineseConvertOptions::Conversion() const
{
    const int index = grpConversion->ItemIndex();
    // An index of -1 or 6 throws ECuemillError. Inside UpdatePreview that error is caught and its
    // message shown in the label.
    if (index < 0 || index >= ConversionCaptions().size())
        throw ECuemillError(QStringLiteral("Unexpected Option"));
    return static_cast<TChineseConversion>(index);
}

void TfrmChineseConvertOptions::UpdatePreview()
{
    // Cleared first, so a failed or absent source leaves no stale rows. Without a source, the
    // label keeps its old text.
    lstPreview->clear();
    if (!FPreviewSource)
        return;
    QList<TTextChange> changes;
    try {
        changes = FPreviewSource(Conversion(), Scope());
    } catch (const ECuemillError &error) {
        // A range the window cannot build, or tables that failed to load: the command will
        // say so again when it runs.
        lblPreview->setText(error.Message());
        return;
    }
    for (const TTextChange &change : changes) {
        auto *row = new QTreeWidgetItem(lstPreview, {QString::number(change.RecNo), OneLine(change.Before),
                                                     OneLine(change.After)});
        // Tooltips hold the full texts with their real line breaks, which the columns show as
        // markers.
        row->setToolTip(1, change.Before);
        row->setToolTip(2, change.After);
    }
    // The count is the number of changes the source returned, e.g. 20 if it returned twenty.
    lblPreview->setText(changes.isEmpty() ? tr("预览中没有需要转换的字幕。")
                                          : tr("将改变的前 %1 条字幕(序号为网格中的行号)。").arg(changes.size()));
}
