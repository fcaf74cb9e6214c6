#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

class TLineList;

// One line of a script taken apart: a "Format" line into its column names, an event line
// into the values of its columns.
class TSsaDataTableRecord {
public:
    const QString &Title() const { return FTitle; }
    void SetTitle(const QString &title) { FTitle = title; }
    // Position 0 is the title again, then the values in order.
    const QStringList &Values() const { return FValues; }
    void SetValues(const QStringList &values) { FValues = values; }
    const QString &Content() const { return FContent; }
    void SetContent(const QString &content) { FContent = content; }

    // Every piece between commas, trimmed; the first ":" counts as a comma. False, with
    // Title and Values empty, for a line without ":", which is no header line.
    bool ParseAsHeader(const QString &line);
    // Exactly columnCount values (at least the title): all but the last end at a comma and
    // are trimmed, the last one keeps the rest of the line as it is, commas and all. False,
    // with Title and Values empty, for a line without ":", which is no event line.
    bool ParseAsContent(const QString &line, int columnCount);
    // The same for a line of the list; the values share the list's text instead of copying it.
    bool ParseAsContent(const TLineList &lines, int index, int columnCount);

    // The value at the position, or an empty text past the end.
    const QString &getFields(int position) const;

private:
    template <typename TMakeString>
    bool ParseContentLine(QStringView line, int columnCount, TMakeString makeString);
    void Reset();

    QString FTitle;
    QStringList FValues;
    QString FContent;
};
