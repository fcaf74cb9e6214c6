#include "commands/SingleTableActionCommander.h"

#include "core/TableGuards.h"
#include "formats/SubTitleFile.h"

namespace {

// Keeps the table's events detached for the length of a scope and attaches them again on
// every way out, so a failure inside cannot leave the flags deaf to later changes.
class TSubTitleEventsDetached {
public:
    explicit TSubTitleEventsDetached(TSingleTableActionCommander &commander) : FCommander(commander)
    {
        FCommander.DetachSubTitleEvents();
    }
    ~TSubTitleEventsDetached() { FCommander.AttachSubTitleEvents(); }
    TSubTitleEventsDetached(const TSubTitleEventsDetached &) = delete;
    TSubTitleEventsDetached &operator=(const TSubTitleEventsDetached &) = delete;

private:
    TSingleTableActionCommander &FCommander;
};

} // namespace

void TSingleTableActionCommander::AfterConstruction()
{
    SetIsNew(true);
    SetIsModified(false);
    AttachSubTitleEvents();
}

void TSingleTableActionCommander::AttachSubTitleEvents()
{
    const auto changed = [this](TDataTable &table) { SubTitleChanged(table); };
    SubTitle()->SetAfterPost(changed);
    SubTitle()->SetAfterDelete(changed);
}

void TSingleTableActionCommander::DetachSubTitleEvents()
{
    SubTitle()->SetAfterPost(nullptr);
    SubTitle()->SetAfterDelete(nullptr);
}

void TSingleTableActionCommander::SubTitleChanged(TDataTable &)
{
    SetIsModified(true);
    SetIsHistorySaved(false);
}

// A new file keeps the encoding of the file read before it; before any file was read, it is
// UTF-8, which every program reads and which holds any text.
void TSingleTableActionCommander::ExecuteNewFile()
{
    TActionCommander::ExecuteNewFile();
    TSubTitleEventsDetached detached(*this);
    SubFile()->NewFile();
    SubTitle()->ClearFilter();
    TTextLines &lines = SubFile()->Data()->TextContent();
    if (lines.Encoding().Form() == TTextEncoding::None)
        lines.SetEncoding(TTextEncoding::Utf8);
}

void TSingleTableActionCommander::ExecuteOpenFile(const QString &openFileName)
{
    OpenFile(openFileName, nullptr);
}

void TSingleTableActionCommander::ExecuteOpenFileAs(const QString &openFileName, const TTextEncoding &encoding)
{
    OpenFile(openFileName, &encoding);
}

void TSingleTableActionCommander::OpenFile(const QString &openFileName, const TTextEncoding *encoding)
{
    std::unique_ptr<TSubTitleFile> loaded = CreateReadingFile();
    if (encoding)
        loaded->LoadFromFile(openFileName, *encoding);
    else
        loaded->LoadFromFile(openFileName);
    TActionCommander::ExecuteOpenFile(openFileName);
    TakeReading(*loaded);
    {
        TSubTitleEventsDetached detached(*this);
        TakeOverContent(*loaded, openFileName);
    }
    KeepReadingFile(std::move(loaded));
}

void TSingleTableActionCommander::RestoreContent(const QString &fileName, bool isNew, const TTextEncoding &encoding,
                                                 const QByteArray &srtText)
{
    std::unique_ptr<TSubTitleFile> loaded = CreateReadingFile();
    TSubTitleData &data = *loaded->Data();
    data.Clear();
    data.TextContent().LoadFromBytes(srtText, TTextEncoding::Utf8);
    data.ParseContent();
    data.SubTitle()->First();
    TActionCommander::ExecuteOpenFile(fileName);
    {
        TSubTitleEventsDetached detached(*this);
        TakeOverContent(*loaded, fileName);
    }
    SubFile()->Data()->TextContent().SetEncoding(encoding);
    SetIsNew(isNew);
    SetIsModified(true);
}

void TSingleTableActionCommander::TakeOverContent(TSubTitleFile &loaded, const QString &fileName)
{
    TDataTable &table = *SubTitle();
    {
        TControlsDisabled controls(table);
        table.Clear();
        table.CopyFrom(loaded.Data()->SubTitle());
    }
    // The lines carry the encoding the file was read in, which the next save writes again.
    SubFile()->Data()->TextContent() = std::move(loaded.Data()->TextContent());
    SubFile()->SetFileName(fileName);
}
