/*
 * Maps each SSA event column to the position a "Format" line gives it, through a table of pointers
 * to the twelve position members. Parsing finds a member by column name and stores a position in
 * it. Readers then take positions by name or by column number, and an unset column holds -1.
 */
#include "formats/SsaEventColumnIndexList.h"

#include "formats/SsaText.h"

// Kept in the order of the SsaEventTable field numbers, so Members[FieldText] is &FText and
// Position(FieldText) reads the Text column.
const TSsaEventColumnIndexList::TMember TSsaEventColumnIndexList::Members[ColumnCount] = {
    &TSsaEventColumnIndexList::FFormat,  &TSsaEventColumnIndexList::FMarked,
    &TSsaEventColumnIndexList::FLayer,   &TSsaEventColumnIndexList::FTimeStart,
    &TSsaEventColumnIndexList::FTimeEnd, &TSsaEventColumnIndexList::FStyle,
    &TSsaEventColumnIndexList::FName,    &TSsaEventColumnIndexList::FMarginL,
    &TSsaEventColumnIndexList::FMarginR, &TSsaEventColumnIndexList::FMarginV,
    &TSsaEventColumnIndexList::FEffect,  &TSsaEventColumnIndexList::FText,
};

TSsaEventColumnIndexList::TMember TSsaEventColumnIndexList::MemberOfName(QStringView name)
{
    struct TNamed {
        QStringView Name;
        TMember Member;
    };
    // "Marked" is not here: SSA v4 scripts declare it, but it is never read from a script.
    static const TNamed Named[] = {
        {u"Format", &TSsaEventColumnIndexList::FFormat},   {u"Layer", &TSsaEventColumnIndexList::FLayer},
        {u"Start", &TSsaEventColumnIndexList::FTimeStart}, {u"End", &TSsaEventColumnIndexList::FTimeEnd},
        {u"Style", &TSsaEventColumnIndexList::FStyle},     {u"Name", &TSsaEventColumnIndexList::FName},
        {u"MarginL", &TSsaEventColumnIndexList::FMarginL}, {u"MarginR", &TSsaEventColumnIndexList::FMarginR},
        {u"MarginV", &TSsaEventColumnIndexList::FMarginV}, {u"Effect", &TSsaEventColumnIndexList::FEffect},
        {u"Text", &TSsaEventColumnIndexList::FText},
    };
    for (const TNamed &named : Named) {
        if (SsaText::SameAsciiName(named.Name, name))
            return named.Member;
    }
    return nullptr;
}

void TSsaEventColumnIndexList::ResetIndex()
{
    for (TMember member : Members)
        this->*member = -1;
    // Format stays at 0, the position of the Format line's own first item, so AvailableColumnCount
    // is at least 1 even after a reset.
    FFormat = 0;
}

void TSsaEventColumnIndexList::Assign(const TSsaEventColumnIndexList &source)
{
    for (int column = 1; column < ColumnCount; ++column)
        this->*Members[column] = source.*Members[column];
}

qint32 TSsaEventColumnIndexList::getColumns(QStringView name) const
{
    const TMember member = MemberOfName(name);
    return member ? this->*member : -1;
}

void TSsaEventColumnIndexList::setColumns(QStringView name, qint32 position)
{
    // A name given twice in one Format line reaches the same member, and its later position
    // overwrites the earlier one.
    if (const TMember member = MemberOfName(name))
        this->*member = position;
}

int TSsaEventColumnIndexList::AvailableColumnCount() const
{
    int count = 0;
    for (TMember member : Members)
        count += this->*member >= 0 ? 1 : 0;
    return count;
}
