#pragma once

#include "core/SrtTimeManager.h"

#include <QGroupBox>

class TTimeEdit;

// A captioned group around one time editor that starts at "00:00:00,000". The editor takes the
// window's key-press and validation handlers like the edit panel's time editors.
class TTimeGroup : public QGroupBox {
    Q_OBJECT

public:
    TTimeGroup(const QString &caption, const QString &editName, QWidget *parent = nullptr);

    TTimeEdit *Edit() const { return FEdit; }
    // The editor's text read as an SRT time; a value of its own, so it outlives the dialog.
    TSrtTimeManager Time() const;

private:
    TTimeEdit *FEdit;
};
