#pragma once

#include "core/LineList.h"
#include "operations/SrtActionExecuter.h"

// Trims white space (code U+0020 and below) line by line and can drop lines left empty;
// kept lines are joined by CR LF, with no break after the last.
class TSrtTrimExecuter : public TSrtActionExecuter {
public:
    explicit TSrtTrimExecuter(TSrtSubTitleDataTable *initSubTitle);
    ~TSrtTrimExecuter() override;

    const TRecNoList &RecNos() const { return *FRecNos; }
    void SetRecNos(const TRecNoList &recNos) { FRecNos = &recNos; }
    bool TrimLeft() const { return FTrimLeft; }
    void SetTrimLeft(bool trim) { FTrimLeft = trim; }
    bool TrimRight() const { return FTrimRight; }
    void SetTrimRight(bool trim) { FTrimRight = trim; }
    bool TrimEmptyLine() const { return FTrimEmptyLine; }
    void SetTrimEmptyLine(bool trim) { FTrimEmptyLine = trim; }

    void Trim();

private:
    QString Trimmed(const QString &text);
    QStringView TrimmedLine(QStringView line) const;

    const TRecNoList *FRecNos = &NoRecords;
    bool FTrimLeft = false;
    bool FTrimRight = false;
    bool FTrimEmptyLine = false;
    // Reused for every record of a run.
    std::unique_ptr<TLineList> bufferSource;
    std::unique_ptr<TLineList> bufferDest;
};
