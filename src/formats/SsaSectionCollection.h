#pragma once

#include "formats/SsaEventsSection.h"
#include "formats/SsaSections.h"

#include <array>
#include <memory>

// A whole script as its six known sections, of which only the events carry data.
class TSsaSectionCollection {
public:
    TSsaSectionCollection();
    TSsaSectionCollection(const TSsaSectionCollection &) = delete;
    TSsaSectionCollection &operator=(const TSsaSectionCollection &) = delete;
    ~TSsaSectionCollection();

    TSsaScriptInfoSection *ScriptInfoSection() const { return FScriptInfoSection.get(); }
    TSsaV4StylesSection *V4StylesSection() const { return FV4StylesSection.get(); }
    TSsaV4StylesPlusSection *V4StylesPlusSection() const { return FV4StylesPlusSection.get(); }
    TSsaEventsSection *EventsSection() const { return FEventsSection.get(); }
    TSsaFontsSection *FontsSection() const { return FFontsSection.get(); }
    TSsaGraphicsSection *GraphicsSection() const { return FGraphicsSection.get(); }
    // In the order the sections are read and written.
    std::array<TSsaSection *, 6> Sections() const;

    // The lines of the whole script.
    TLineList &TextContent() { return FTextContent; }
    const TLineList &TextContent() const { return FTextContent; }

    // Keeps the lines and hands each section the lines filed under its name.
    void ParseContent(const TLineList &lines);
    // The sections' lines, one section after the other.
    void SerializeContent();

    void Clear();
    void DisableControls() { FEventsSection->DisableControls(); }
    void EnableControls() { FEventsSection->EnableControls(); }
    void RememberPosition() { FEventsSection->RememberPosition(); }
    void ReturnRememberedPosition() { FEventsSection->ReturnRememberedPosition(); }
    void RememberBookmark() { FEventsSection->RememberBookmark(); }
    void ReturnRememberedBookmark() { FEventsSection->ReturnRememberedBookmark(); }
    void DisableIndexFieldNames() { FEventsSection->DisableIndexFieldNames(); }
    void EnableIndexFieldNames() { FEventsSection->EnableIndexFieldNames(); }

private:
    std::unique_ptr<TSsaScriptInfoSection> FScriptInfoSection;
    std::unique_ptr<TSsaV4StylesSection> FV4StylesSection;
    std::unique_ptr<TSsaV4StylesPlusSection> FV4StylesPlusSection;
    std::unique_ptr<TSsaEventsSection> FEventsSection;
    std::unique_ptr<TSsaFontsSection> FFontsSection;
    std::unique_ptr<TSsaGraphicsSection> FGraphicsSection;
    TLineList FTextContent;
};
