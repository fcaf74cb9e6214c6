#include "formats/SrtSubTitleData.h"

#include "core/SrtTimeManager.h"

TSrtSubTitleData::TSrtSubTitleData() : FSrtSubTitle(std::make_unique<TSrtSubTitleDataTable>()) {}

TSrtSubTitleData::~TSrtSubTitleData() = default;

std::unique_ptr<TTimeManager> TSrtSubTitleData::CreateTimeManager() const
{
    return std::make_unique<TSrtTimeManager>();
}

void TSrtSubTitleData::ParseContent()
{
    FSrtSubTitle->ParseContent(FTextContent);
}

void TSrtSubTitleData::SerializeContent()
{
    FSrtSubTitle->SerializeContent();
    // The table's lines joined with CR LF and split again at every break, so a subtitle
    // of several lines becomes several lines here; the joined text is shared, not copied.
    FTextContent.SetText(FSrtSubTitle->TextContent().Text());
}
