#pragma once

#include "core/LineList.h"

#include <QString>

// The section names of a script, as they stand between the brackets of its headers.
namespace SsaSectionNames {
inline const QString ScriptInfo = QStringLiteral("Script Info");
inline const QString V4Styles = QStringLiteral("V4 Styles");
inline const QString V4StylesPlus = QStringLiteral("V4 Styles+");
inline const QString Events = QStringLiteral("Events");
inline const QString Fonts = QStringLiteral("Fonts");
inline const QString Graphics = QStringLiteral("Graphics");
} // namespace SsaSectionNames

// One bracketed section of a script: reads the lines filed under its name and writes
// itself back as lines.
class TSsaSection {
public:
    TSsaSection() = default;
    TSsaSection(const TSsaSection &) = delete;
    TSsaSection &operator=(const TSsaSection &) = delete;
    virtual ~TSsaSection() = default;

    TLineList &TextContent() { return FTextContent; }
    const TLineList &TextContent() const { return FTextContent; }

    virtual const QString &SectionName() const = 0;
    // The section's lines, without its header, blank lines and ";" comments.
    virtual void ParseContent(const TLineList &lines) = 0;
    // Writes the section, header included, into TextContent.
    virtual void SerializeContent() = 0;

protected:
    TLineList FTextContent;
};
