#pragma once

#include "formats/SsaSection.h"

// The sections the editor carries no data of: they read nothing and write nothing, so a
// converted script keeps its dialogue only.
class TSsaUnreadSection : public TSsaSection {
public:
    void ParseContent(const TLineList &) override {}
    void SerializeContent() override {}
};

class TSsaScriptInfoSection : public TSsaUnreadSection {
public:
    const QString &SectionName() const override { return SsaSectionNames::ScriptInfo; }
};

class TSsaV4StylesSection : public TSsaUnreadSection {
public:
    const QString &SectionName() const override { return SsaSectionNames::V4Styles; }
};

class TSsaV4StylesPlusSection : public TSsaV4StylesSection {
public:
    const QString &SectionName() const override { return SsaSectionNames::V4StylesPlus; }
};

class TSsaFontsSection : public TSsaUnreadSection {
public:
    const QString &SectionName() const override { return SsaSectionNames::Fonts; }
};

class TSsaGraphicsSection : public TSsaUnreadSection {
public:
    const QString &SectionName() const override { return SsaSectionNames::Graphics; }
};
