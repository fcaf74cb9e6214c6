#include "formats/SrtSubTitleData.h"

#include "core/SrtTextReader.h"
#include "core/SrtTimeManager.h"

TSrtSubTitleData::TSrtSubTitleData() : FSrtSubTitle(std::make_unique<TSrtSubTitleDataTable>()) {}

TSrtSubTitleData::~TSrtSubTitleData() = default;

std::unique_ptr<TTimeManager> TSrtSubTitleData::CreateTimeManager() const
{
    return std::make_unique<TSrtTimeManager>();
}

void TSrtSubTitleData::LoadFromFile(const QString &fileName, const TTextEncoding *encoding)
{
    if (!encoding) {
        bool read = false;
        {
            TSrtTextReader reader(*FSrtSubTitle);
            read = FTextContent.ReadInPieces(fileName, [&](QStringView piece) { reader.Read(piece); });
            if (read)
                reader.Finish();
        }
        // A file without records is read again whole, so that its lines show what it held.
        if (read && FSrtSubTitle->UnfilteredRecordCount() > 0)
            return;
        FSrtSubTitle->Clear();
    }
    TSubTitleData::LoadFromFile(fileName, encoding);
}

void TSrtSubTitleData::ParseContent()
{
    FSrtSubTitle->ParseContent(FTextContent);
    if (FSrtSubTitle->UnfilteredRecordCount() > 0)
        FTextContent.ReleaseLines();
}

void TSrtSubTitleData::SerializeContent()
{
    FSrtSubTitle->SerializeContent();
    // The table's lines joined with CR LF and split again at every break, so a subtitle
    // of several lines becomes several lines here; the joined text is shared, not copied.
    FTextContent.SetText(FSrtSubTitle->TextContent().Text());
}

void TSrtSubTitleData::SaveToFile(const QString &fileName)
{
    const bool saved = FTextContent.SaveInPieces(
        fileName, [&](const TTextLines::TWriteLines &write) { WriteContent(write); });
    // The whole text again, for the message that names the first character the encoding lacks.
    if (!saved)
        TSubTitleData::SaveToFile(fileName);
    FTextContent.ReleaseLines();
}

void TSrtSubTitleData::WriteContent(const TTextLines::TWriteLines &write)
{
    FSrtSubTitle->WriteContent(write);
}
