#pragma once

#include "core/LineList.h"

#include <QString>
#include <QStringView>
#include <vector>

// A script's lines filed under the bracketed section headers they follow, read the way INI
// files are: every line trimmed of blanks and control characters at both ends, blank lines
// and lines starting with ";" dropped, lines before the first header dropped, and section
// names matched whatever the case of their ASCII letters. A section whose name comes again
// further on continues there, so no line under either header is lost.
class TIniSections {
public:
    explicit TIniSections(const TLineList &lines);

    // The lines of the named section, header excluded; an empty list when there is none.
    const TLineList &Lines(QStringView name) const;
    int Count() const { return static_cast<int>(FSections.size()); }

    // The same lines as Lines(name) of the sections read from `lines`, as views into
    // `lines` instead of a copy; valid while `lines` is unchanged.
    static std::vector<QStringView> SectionLines(const TLineList &lines, QStringView name);

private:
    struct TSection {
        QString Name;
        TLineList Lines;
    };
    // Where one kept line of the script goes.
    struct TPlacedLine {
        int Section;
        int Line;
        qsizetype Start;
        qsizetype Length;
    };

    // Calls header(name) for every section header and line(index, trimmed) for every other
    // line that is kept, in order, lines before the first header included.
    template <typename THeader, typename TLine>
    static void ForEachLine(const TLineList &lines, THeader header, TLine line);
    int SectionIndex(QStringView name);
    std::vector<TPlacedLine> PlaceLines(const TLineList &lines, std::vector<qsizetype> &sizes);

    std::vector<TSection> FSections;
};
