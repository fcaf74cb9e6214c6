#pragma once

#include "formats/KeptCues.h"
#include "formats/XmlHandler.h"

#include <QString>

#include <algorithm>
#include <vector>

// Text of a paragraph as the reader meets it: runs of white space collapse, as TTML's
// default space handling does; line breaks come only from <br/>. One buffer serves every
// paragraph; each is taken out as the table holds it.
class TTtmlParagraphText {
public:
    void Characters(QStringView text)
    {
        if (IsSettled(text)) {
            SpaceBefore();
            FText += text;
            return;
        }
        const qsizetype size = text.size();
        qsizetype at = 0;
        while (at < size) {
            for (; at < size && IsCollapsed(text[at]); ++at)
                FSpace = true;
            // Words with single spaces between them stay as they are: they go in one piece.
            qsizetype end = at;
            while (end < size) {
                if (!IsCollapsed(text[end]))
                    ++end;
                else if (text[end] == u' ' && end + 1 < size && !IsCollapsed(text[end + 1]))
                    end += 2;
                else
                    break;
            }
            if (end > at) {
                SpaceBefore();
                FText += text.sliced(at, end - at);
            }
            at = end;
        }
    }
    // A space before an opening tag stays before it, not inside the span.
    void Tag(QStringView tag)
    {
        SpaceBefore();
        FText += tag;
    }
    void Break()
    {
        FText += u'\n';
        FSpace = false;
    }
    // The text without white space around it, lines joined by CR LF.
    QString Take()
    {
        const QStringView text = QStringView(FText).trimmed();
        QString lines;
        lines.reserve(text.size() + 8);
        qsizetype from = 0;
        for (auto lf = std::find(text.begin(), text.end(), u'\n'); lf != text.end(); lf = std::find(lf + 1, text.end(), u'\n')) {
            const qsizetype at = lf - text.begin();
            lines.append(text.sliced(from, at - from)).append(u"\r\n");
            from = at + 1;
        }
        lines.append(text.sliced(from));
        FText.resize(0);
        FSpace = false;
        return lines;
    }

private:
    static bool IsCollapsed(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }
    // Whether white space would not change the text: words with single spaces between them,
    // as most paragraphs hold. Checked without an early exit, many characters at a time.
    static bool IsSettled(QStringView text)
    {
        const qsizetype size = text.size();
        if (size == 0 || text.front() == u' ' || text.back() == u' ')
            return false;
        const char16_t *chars = text.utf16();
        unsigned unsettled = 0;
        for (qsizetype i = 0; i + 1 < size; ++i)
            unsettled |= unsigned(chars[i] == u' ') & unsigned(chars[i + 1] == u' ');
        for (qsizetype i = 0; i < size; ++i)
            unsettled |= unsigned(chars[i] == u'\t') | unsigned(chars[i] == u'\n') | unsigned(chars[i] == u'\r');
        return unsettled == 0;
    }
    void SpaceBefore()
    {
        if (FSpace && !FText.isEmpty() && FText.back() != u'\n')
            FText += u' ';
        FSpace = false;
    }

    QString FText;
    bool FSpace = false;
};

// Line numbers of offsets met in order, counted once.
class TTtmlLineCounter {
public:
    explicit TTtmlLineCounter(QStringView text) : FText(text) {}
    int LineAt(qsizetype offset)
    {
        offset = std::min(offset, FText.size());
        if (offset < FAt) {
            FAt = 0;
            FLine = 1;
        }
        FLine += int(FText.sliced(FAt, offset - FAt).count(u'\n'));
        FAt = offset;
        return FLine;
    }

private:
    QStringView FText;
    qsizetype FAt = 0;
    int FLine = 1;
};

// What a TTML document means, from the elements either XML reader reports: the subtitles,
// what is kept of them, the document's start, head and rates, and what could not be read.
// One reading per pass, so that a pass given up leaves nothing behind.
class TTtmlReading : public TXmlHandler {
public:
    struct TProblem {
        int Line;
        QString What;
    };

    TTtmlReading(QStringView source, size_t cueCountHint) : FSource(source), FLines(source)
    {
        Cues.reserve(cueCountHint);
        Kept.reserve(cueCountHint);
    }

    void StartElement(const TXmlStartTag &tag) override;
    void EndElement(QStringView name, qsizetype from, qsizetype to) override;
    void Characters(QStringView text) override
    {
        if (FParagraphDepth >= 0)
            FParagraph.Characters(text);
    }
    void UndefinedEntity(QStringView name, qsizetype at) override;
    int LineAt(qsizetype offset) { return FLines.LineAt(offset); }

    std::vector<TCue> Cues;
    std::vector<TKeptCue> Kept;
    std::vector<TProblem> Problems;
    QString TtStart;   // "<tt ...>" as written
    QString HeadElement;
    double FrameRate = 30;
    double TickRate = 1;

private:
    struct TTimes {
        qint64 Begin;
        qint64 End;   // -1 when the element gives neither an end nor a duration
    };

    void Problem(qsizetype at, const QString &what) { Problems.push_back({LineAt(at), what}); }
    void ReadRates(const TXmlStartTag &tag);
    TTimes ReadTimes(const TXmlStartTag &tag);
    void StartParagraph(const TXmlStartTag &tag, TTimes times);
    void StartInParagraph(const TXmlStartTag &tag);
    void EndParagraph(qsizetype from, qsizetype to);

    QStringView FSource;
    TTtmlLineCounter FLines;
    std::vector<qint64> FBegins{0};   // the begin of each open element, for nested times
    int FDepth = 0;
    int FParagraphDepth = -1;
    int FHeadDepth = -1;
    qsizetype FHeadStart = 0;
    TKeptCue FCurrent;
    qsizetype FInnerStart = 0;
    TTtmlParagraphText FParagraph;
    std::vector<QString> FClosing;   // what each open element of the paragraph closes with
};

// Whether XML 1.0 cannot hold the character at all, not even as a reference: a control
// other than tab, line feed and carriage return, or U+FFFE and U+FFFF.
inline bool IsUnwritableInXml(char16_t c)
{
    return (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0xFFFE || c == 0xFFFF;
}

// Text or, with `quotes`, an attribute value between double quotes, as TTML markup;
// characters XML cannot hold are left out.
void AppendTtmlEscaped(QString &out, QStringView text, bool quotes = false);
