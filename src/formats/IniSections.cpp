/*
 * Files a script's kept lines under their section headers. ForEachLine is the walk every path
 * shares: it trims each line, drops blank and ";" lines, and hands headers and other lines to two
 * callbacks. The constructor runs it through PlaceLines to learn each section's line count and
 * size, then copies each line once. SectionLines runs the same walk but only collects views for
 * one name. SectionIndex appends a section only for a name not seen yet, so a repeated header
 * continues the earlier section.
 */
#include "formats/IniSections.h"

#include "formats/SsaText.h"

namespace {

bool IsSectionHeader(QStringView line)
{
    // "[]" counts as a header, with an empty name; a lone "[" does not.
    return line.size() >= 2 && line.front() == u'[' && line.back() == u']';
}

} // namespace

template <typename THeader, typename TLine>
void TIniSections::ForEachLine(const TLineList &lines, THeader header, TLine line)
{
    for (int i = 0; i < lines.Count(); ++i) {
        const QStringView trimmed = SsaText::TrimmedBlanks(lines.Line(i));
        if (trimmed.isEmpty() || trimmed.front() == u';')
            continue;
        if (IsSectionHeader(trimmed))
            header(SsaText::TrimmedBlanks(trimmed.sliced(1, trimmed.size() - 2)));
        else
            line(i, trimmed);
    }
}

TIniSections::TIniSections(const TLineList &lines)
{
    // Two passes: placing every line first tells how large each section's text will be,
    // so each is copied once into a list of the right size instead of growing line by line.
    std::vector<qsizetype> sizes;
    // `sizes` and FSections grow together, one entry per distinct section name, so a section index
    // fits both.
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
    // The section stays -1 until the first header, so the lines before it are dropped.
    int section = -1;
    ForEachLine(
        lines,
        [&](QStringView name) {
            section = SectionIndex(name);
            if (size_t(section) == sizes.size())
                sizes.push_back(0);
        },
        [&](int index, QStringView trimmed) {
            if (section < 0)
                return;
            // `trimmed` is a view into the same line, so the pointer difference is where the kept
            // text starts in it.
            placed.push_back(TPlacedLine{section, index, trimmed.data() - lines.Line(index).data(), trimmed.size()});
            // Each line counts its characters plus two.
            sizes[section] += trimmed.size() + 2;
        });
    return placed;
}

std::vector<QStringView> TIniSections::SectionLines(const TLineList &lines, QStringView name)
{
    std::vector<QStringView> found;
    bool inSection = false;
    ForEachLine(
        lines, [&](QStringView header) { inSection = SsaText::SameAsciiName(header, name); },
        [&](int, QStringView trimmed) {
            if (inSection)
                found.push_back(trimmed);
        });
    return found;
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
    // The list is static, so a missing name still yields a reference that stays valid.
    static const TLineList none;
    for (const TSection &section : FSections)
        if (SsaText::SameAsciiName(section.Name, name))
            return section.Lines;
    return none;
}
