#include "formats/SubTitleData.h"

void TSubTitleData::Clear()
{
    FTextContent.Clear();
    SubTitle()->Clear();
}
