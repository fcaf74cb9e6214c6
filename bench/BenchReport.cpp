/*
 * Collects benchmark figures as cells keyed by row name and size, keeping rows in the order they
 * were first added. Each Add variant formats a cell's text and stores a numeric value, except text
 * cells, which have no value. PrintTable lays rows against the requested sizes in fixed-width
 * columns. PrintBudgets reads values back through Value to compare each measured row with its
 * reference row at one size.
 */
#include "BenchReport.h"

#include <QLocale>
#include <algorithm>

namespace {

constexpr int ColumnWidth = 12;

// The extra 2 leaves a gap before the first column, and atLeast holds the width for a header wider
// than any row.
int RowNameWidth(const QStringList &rows, int atLeast)
{
    int width = atLeast;
    for (const QString &row : rows)
        width = std::max(width, int(row.size()));
    return width + 2;
}

// Figures of microseconds, such as a single lookup, keep their digits.
QString MsText(double ms)
{
    // Below 0.1 ms four decimals are kept: 0.05 prints "0.0500", while 3.14159 prints "3.14".
    return QString::number(ms, 'f', ms < 0.1 ? 4 : 2);
}

}

void TBenchReport::AddMs(int size, const QString &row, double ms)
{
    Add(size, row, {MsText(ms), ms});
}

void TBenchReport::AddRatio(int size, const QString &row, double ratio)
{
    Add(size, row, {QString::number(ratio, 'f', 2) + u'x', ratio});
}

void TBenchReport::AddFigure(int size, const QString &row, double figure)
{
    Add(size, row, {QString::number(figure, 'f', 1), figure});
}

void TBenchReport::AddText(int size, const QString &row, const QString &text)
{
    // With no value, a text cell cannot pass a budget; a budget on it is printed as SKIP.
    Add(size, row, {text, std::nullopt});
}

void TBenchReport::AddNote(const QString &note)
{
    FNotes.append(note);
}

void TBenchReport::Add(int size, const QString &row, TCell cell)
{
    // Adding a row again replaces its cell but leaves the row where it first appeared.
    if (!FRows.contains(row))
        FRows.append(row);
    FCells[{row, size}] = std::move(cell);
}

std::optional<double> TBenchReport::Value(int size, const QString &row) const
{
    const auto found = FCells.find({row, size});
    return found == FCells.end() ? std::nullopt : found->second.Value;
}

void TBenchReport::PrintTable(QTextStream &out, const QList<int> &sizes) const
{
    const int nameWidth = RowNameWidth(FRows, 10);
    out << QStringLiteral("subtitles").leftJustified(nameWidth);
    for (int size : sizes)
        out << SizeText(size).rightJustified(ColumnWidth);
    out << '\n';
    for (const QString &row : FRows) {
        out << row.leftJustified(nameWidth);
        for (int size : sizes) {
            const auto found = FCells.find({row, size});
            // A size with no cell for the row prints "-".
            out << (found == FCells.end() ? QStringLiteral("-") : found->second.Text)
                       .rightJustified(ColumnWidth);
        }
        out << '\n';
    }
}

void TBenchReport::PrintNotes(QTextStream &out) const
{
    for (const QString &note : FNotes)
        out << "note: " << note << '\n';
}

void TBenchReport::PrintBudgets(QTextStream &out, const QList<TBenchBudget> &budgets,
                                int size) const
{
    out << "budgets at " << SizeText(size) << " subtitles\n";
    QStringList captions;
    for (const TBenchBudget &budget : budgets)
        captions.append(budget.Caption);
    const int captionWidth = RowNameWidth(captions, 0);
    for (const TBenchBudget &budget : budgets) {
        out << "  " << budget.Caption.leftJustified(captionWidth);
        const std::optional<double> measured = Value(size, budget.Measured);
        // An empty Reference stands for 1.0, which makes Factor an absolute limit in the row's
        // unit.
        const std::optional<double> reference =
            budget.Reference.isEmpty() ? std::optional<double>(1.0) : Value(size, budget.Reference);
        if (!measured || !reference) {
            // The message names whichever row lacks a value; when both lack one, it names
            // Measured.
            out << "SKIP (" << (measured ? budget.Reference : budget.Measured)
                << " not measured)\n";
            continue;
        }
        // Example: a reference load of 200 ms with Factor 0.05 gives a limit of 10 ms.
        const double limit = *reference * budget.Factor;
        out << (*measured <= limit ? "PASS" : "FAIL") << "  "
            << MsText(*measured) << ' ' << budget.Unit << ", limit " << MsText(limit) << ' ' << budget.Unit << '\n';
    }
}

QString TBenchReport::SizeText(int size)
{
    // An English locale groups digits with commas: 100000 prints "100,000".
    return QLocale(QLocale::English).toString(size);
}
