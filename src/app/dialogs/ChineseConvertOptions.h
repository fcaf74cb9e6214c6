#pragma once

#include "app/dialogs/OptionsDialog.h"
#include "commands/CommandTypes.h"

#include <functional>

class QLabel;
class QTreeWidget;
class TRadioGroup;
class TScopeGroup;

// "简繁转换": the range of records, the direction of the conversion and a preview of the first
// records it would change. The dialog reads no records itself: the window lends it a preview
// source, asked again whenever the direction or the range changes.
class TfrmChineseConvertOptions : public TOptionsDialog {
    Q_OBJECT

public:
    using TPreviewSource = std::function<QList<TTextChange>(TChineseConversion conversion, ActionScope scope)>;

    // How many changed records the preview shows.
    static constexpr int PreviewCount = 20;

    explicit TfrmChineseConvertOptions(TChineseConversion conversion, QWidget *parent = nullptr);

    void SetPreviewSource(TPreviewSource source);

    ActionScope Scope() const;
    TChineseConversion Conversion() const;

private:
    void UpdatePreview();

    TScopeGroup *grpScope;
    TRadioGroup *grpConversion;
    QTreeWidget *lstPreview;
    QLabel *lblPreview;
    TPreviewSource FPreviewSource;
};
