#include "formats/IniSections.h"

#include "formats/SsaText.h"

namespace {

bool IsSectionHeader(QStringView line)
{
    return line.size() >= 2 && line.front() == u'[' && line.back() == u']';
}

} // namespace

TIniSections::TIniSections(const TLineList &lines)
{
    // Two passes: placing every line first tells how large each section's text will be,
    // so each is copied once into a list of the right size instead of growing line by line.
    std::vector<qsizetype> sizes;
    const std::vector<TPlacedLine> placed = PlaceLines(lines, sizes);
    std::vector<int> counts(FSections.size(), 0);
    for (const TPlacedLine &line : placed)
        ++counts[line.Section];
    for (size_t i = 0; i < FSections.size(); ++i)
        FSections[i].Lines.Reserve(counts[i], sizes[i]);
    for (const TPlacedLine &line : placed)
        FSections[line.Section].Lines.Append(lines.Line(line.Line).sliced(line.Start, line.Length));
}

std::vector<TIniSections::TPlacedLine> TIniSections::PlaceLines(const TLineList &lines,
                                                                std::vector<qsizetype> &sizes)
{
    std::vector<TPlacedLine> placed;
    placed.reserve(lines.Count());
    int section = -1;
    for (int i = 0; i < lines.Count(); ++i) {
        const QStringView line = lines.Line(i);
        const QStringView trimmed = SsaText::TrimmedBlanks(line);
        if (trimmed.isEmpty() || trimmed.front() == u';')
            continue;
        if (IsSectionHeader(trimmed)) {
            section = SectionIndex(SsaText::TrimmedBlanks(trimmed.sliced(1, trimmed.size() - 2)));
            if (size_t(section) == sizes.size())
                sizes.push_back(0);
            continue;
        }
        if (section < 0)
            continue;
        placed.push_back(TPlacedLine{section, i, trimmed.data() - line.data(), trimmed.size()});
        sizes[section] += trimmed.size() + 2;
    }
    return placed;
}

int TIniSections::SectionIndex(QStringView name)
{
    for (size_t i = 0; i < FSections.size(); ++i)
        if (SsaText::SameAsciiName(FSections[i].Name, name))
            return static_cast<int>(i);
    FSections.push_back(TSection{name.toString(), TLineList()});
    return static_cast<int>(FSections.size()) - 1;
}

const TLineList &TIniSections::Lines(QStringView name) const
{
    static const TLineList none;
    for (const TSection &section : FSections)
        if (SsaText::SameAsciiName(section.Name, name))
            return section.Lines;
    return none;
}
