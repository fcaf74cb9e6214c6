#include "operations/SrtCombineExecuter.h"

#include <algorithm>

void TSrtCombineExecuter::CombineSingleLine()
{
    FSeparator.clear();
    Combine();
}

void TSrtCombineExecuter::CombineMultiLine()
{
    FSeparator = SrtTable::LineBreak;
    Combine();
}

void TSrtCombineExecuter::Combine()
{
    const TRecNoList &recNos = *FRecNos;
    if (recNos.size() < 2)
        return;
    TSrtSubTitleDataTable &table = Table();
    TControlsDisabled controls(table);
    // Deleting from the highest number down keeps the numbers still to be visited valid. The
    // texts are gathered last first and joined once: putting each in front of the text so far
    // would copy it again for every record.
    QStringList texts;
    texts.reserve(recNos.size());
    QString timeTo;
    for (qsizetype i = recNos.size() - 1; i >= 0; --i) {
        table.SetRecNo(recNos[i]);
        if (i == recNos.size() - 1)
            timeTo = table.CurrentTimeTo();
        const QString &content = table.Fields(SrtTable::FieldContent).Text();
        if (!content.isEmpty())
            texts.append(content);
        if (i > 0)
            table.Delete();
    }
    std::reverse(texts.begin(), texts.end());
    table.Edit();
    table.SetCurrentTimeTo(timeTo);
    table.SetCurrentContent(texts.join(FSeparator));
    table.Post();
}
