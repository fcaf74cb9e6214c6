/*
 * Holds the six sections of a script and passes the script's lines to them and their output back.
 * ParseContent keeps the lines, splits them by section header and gives each section the lines
 * filed under its name. SerializeContent has every section write itself before joining their lines
 * in one fixed order.
 */
#include "formats/SsaSectionCollection.h"

#include "formats/IniSections.h"

TSsaSectionCollection::TSsaSectionCollection()
    : FScriptInfoSection(std::make_unique<TSsaScriptInfoSection>()),
      FV4StylesSection(std::make_unique<TSsaV4StylesSection>()),
      FV4StylesPlusSection(std::make_unique<TSsaV4StylesPlusSection>()),
      FEventsSection(std::make_unique<TSsaEventsSection>()),
      FFontsSection(std::make_unique<TSsaFontsSection>()),
      FGraphicsSection(std::make_unique<TSsaGraphicsSection>())
{
}

TSsaSectionCollection::~TSsaSectionCollection() = default;

std::array<TSsaSection *, 6> TSsaSectionCollection::Sections() const
{
    return {FScriptInfoSection.get(), FV4StylesSection.get(), FV4StylesPlusSection.get(),
            FEventsSection.get(),     FFontsSection.get(),    FGraphicsSection.get()};
}

void TSsaSectionCollection::ParseContent(const TLineList &lines)
{
    FTextContent.SetText(lines);
    const TIniSections sections(FTextContent);
    for (TSsaSection *section : Sections())
        section->ParseContent(sections.Lines(section->SectionName()));
}

void TSsaSectionCollection::SerializeContent()
{
    FTextContent.Clear();
    const std::array<TSsaSection *, 6> sections = Sections();
    for (TSsaSection *section : sections)
        section->SerializeContent();
    // Joined as Script Info, V4 Styles, V4 Styles+, Events, Fonts, Graphics.
    for (TSsaSection *section : sections)
        FTextContent.AppendLines(section->TextContent());
}

void TSsaSectionCollection::Clear()
{
    // Only the events section is cleared; the other five sections keep what they last read.
    FEventsSection->Clear();
    FTextContent.Clear();
}
