#pragma once

#include <QStringView>

// Walks the lines of a text whose breaks are LF, as views of the text: no line is copied.
// A text ending with LF has an empty last line, as splitting it would give.
class TLineWalker {
public:
    explicit TLineWalker(QStringView text) : FText(text) {}

    // The next line, false after the last one.
    bool Next(QStringView &line)
    {
        if (FPos > FText.size())
            return false;
        qsizetype end = FText.indexOf(u'\n', FPos);
        if (end < 0)
            end = FText.size();
        line = FText.sliced(FPos, end - FPos);
        FPos = end + 1;
        ++FNumber;
        return true;
    }
    // 1-based number of the line Next gave last.
    int Number() const { return FNumber; }
    // Where a view of the text starts in it.
    qsizetype Offset(QStringView part) const { return part.data() - FText.data(); }

private:
    QStringView FText;
    qsizetype FPos = 0;
    int FNumber = 0;
};
