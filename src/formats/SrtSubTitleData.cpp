#include "formats/SrtSubTitleData.h"

#include "core/SrtTimeManager.h"
#include "core/TextLineBreaks.h"

TSrtSubTitleData::TSrtSubTitleData() : FSrtSubTitle(std::make_unique<TSrtSubTitleDataTable>()) {}

TSrtSubTitleData::~TSrtSubTitleData() = default;

std::unique_ptr<TTimeManager> TSrtSubTitleData::CreateTimeManager() const
{
    return std::make_unique<TSrtTimeManager>();
}

void TSrtSubTitleData::ParseContent()
{
    FSrtSubTitle->ParseContent(FTextContent.Lines());
}

void TSrtSubTitleData::SerializeContent()
{
    FSrtSubTitle->SerializeContent();
    // Joining with CR LF and splitting again is the same as splitting each line followed
    // by its own CR LF, which leaves the many lines without a break untouched.
    const QStringList &tableLines = FSrtSubTitle->TextContent();
    QStringList &lines = FTextContent.Lines();
    lines.clear();
    lines.reserve(tableLines.size());
    for (const QString &line : tableLines) {
        if (TextLineBreaks::HasLineBreak(line))
            TextLineBreaks::SplitInto(line + TextLineBreaks::CrLf, lines);
        else
            lines.append(line);
    }
}
