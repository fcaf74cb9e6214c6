/*
 * Moves a file's text in and out of the records: loading reads the lines and then parses them, and
 * saving serializes the records and then writes the lines.
 */
#include "formats/SubTitleData.h"

void TSubTitleData::Clear()
{
    FTextContent.Clear();
    SubTitle()->Clear();
}

void TSubTitleData::LoadFromFile(const QString &fileName, const TTextEncoding *encoding)
{
    if (encoding)
        FTextContent.LoadFromFile(fileName, *encoding);
    else
        FTextContent.LoadFromFile(fileName);
    ParseContent();
}

void TSubTitleData::SaveToFile(const QString &fileName)
{
    SerializeContent();
    FTextContent.SaveToFile(fileName);
}
