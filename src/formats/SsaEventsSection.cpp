/*
 * Holds the six event tables and reads and writes the events section through them. ParseContent
 * has each table take the columns of the section's Format line, then makes one pass over the
 * lines, sending each record to the table whose event name equals its title. SerializeContent
 * writes the section header, a fixed Format line and each table's lines in turn. The remaining
 * methods apply one table operation to all six tables.
 */
#include "formats/SsaEventsSection.h"

TSsaEventsSection::TSsaEventsSection()
    : FDialogueEvents(std::make_unique<TSsaDialogueEventDataTable>()),
      FCommentEvents(std::make_unique<TSsaCommentEventDataTable>()),
      FPictureEvents(std::make_unique<TSsaPictureEventDataTable>()),
      FSoundEvents(std::make_unique<TSsaSoundEventDataTable>()),
      FMovieEvents(std::make_unique<TSsaMovieEventDataTable>()),
      FCommandEvents(std::make_unique<TSsaCommandEventDataTable>())
{
}

TSsaEventsSection::~TSsaEventsSection() = default;

std::array<TSsaEventDataTable *, 6> TSsaEventsSection::EventTables() const
{
    return {FDialogueEvents.get(), FCommentEvents.get(), FPictureEvents.get(),
            FSoundEvents.get(),    FMovieEvents.get(),   FCommandEvents.get()};
}

TSsaEventDataTable *TSsaEventsSection::TableOfKind(QStringView title) const
{
    for (TSsaEventDataTable *table : EventTables())
        if (table->EventName() == title)
            return table;
    // Null for a title that names no event kind; ParseContent then drops that record.
    return nullptr;
}

void TSsaEventsSection::ParseContent(const TLineList &lines)
{
    const std::array<TSsaEventDataTable *, 6> tables = EventTables();
    for (TSsaEventDataTable *table : tables)
        table->ParseColumnIndex(lines);
    for (TSsaEventDataTable *table : tables)
        table->Clear();
    // The six tables read the same lines, so they agree on the columns; the dialogue
    // table's count stands for all of them.
    const int columnCount = FDialogueEvents->ContentColumnCount();
    // Room for one record per line is reserved in the dialogue table only.
    FDialogueEvents->ReserveRecords(lines.Count());
    // One pass over the lines serves all six tables, with every table's display updates and
    // sorting suspended until the pass ends.
    TSsaEventDataTable::FillUnsorted(tables, [&] {
        TSsaDataTableRecord record;
        for (int i = 0; i < lines.Count(); ++i) {
            if (!record.ParseAsContent(lines, i, columnCount))
                continue;
            if (TSsaEventDataTable *table = TableOfKind(record.TitleView()))
                table->ParseRecord(record);
        }
    });
}

void TSsaEventsSection::SerializeContent()
{
    FTextContent.Clear();
    FTextContent.Append(QStringLiteral("[%1]").arg(SectionName()));
    FTextContent.Append(FormatLine);
    // Lines come out grouped by table, all Dialogue events first, so the kinds follow EventTables
    // order rather than their interleaving in the script read.
    for (TSsaEventDataTable *table : EventTables()) {
        table->SerializeContent();
        FTextContent.AppendLines(table->TextContent());
    }
}

void TSsaEventsSection::ForEachTable(void (TDataTable::*operation)())
{
    for (TSsaEventDataTable *table : EventTables())
        (table->*operation)();
}

void TSsaEventsSection::Clear()
{
    ForEachTable(&TDataTable::Clear);
    FTextContent.Clear();
}

void TSsaEventsSection::DisableControls() { ForEachTable(&TDataTable::DisableControls); }
void TSsaEventsSection::EnableControls() { ForEachTable(&TDataTable::EnableControls); }
void TSsaEventsSection::RememberPosition() { ForEachTable(&TDataTable::RememberPosition); }
void TSsaEventsSection::ReturnRememberedPosition() { ForEachTable(&TDataTable::ReturnRememberedPosition); }
void TSsaEventsSection::RememberBookmark() { ForEachTable(&TDataTable::RememberBookmark); }
void TSsaEventsSection::ReturnRememberedBookmark() { ForEachTable(&TDataTable::ReturnRememberedBookmark); }
void TSsaEventsSection::DisableIndexFieldNames() { ForEachTable(&TDataTable::DisableIndexFieldNames); }
void TSsaEventsSection::EnableIndexFieldNames() { ForEachTable(&TDataTable::EnableIndexFieldNames); }
