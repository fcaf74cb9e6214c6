#include "operations/SrtTextImportExecuter.h"

void TSrtTextImportExecuter::ImportText()
{
    TControlsDisabled controls(Table());
    const qsizetype length = FText.size();
    qsizetype from = 0;
    while (from < length) {
        const qsizetype found = FSeparator.isEmpty() ? -1 : FText.indexOf(FSeparator, from);
        if (found < 0) {
            AddPiece(FText.sliced(from));
            break;
        }
        AddPiece(FText.sliced(from, found - from));
        from = found + FSeparator.size();
    }
}

// The after-insert defaults give the number and the zero times.
void TSrtTextImportExecuter::AddPiece(const QString &content)
{
    TSrtSubTitleDataTable &table = Table();
    table.Append();
    table.SetCurrentContent(content);
    table.Post();
}
