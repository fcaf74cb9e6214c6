#include "formats/SamiSubTitleData.h"

#include <QRegularExpression>
#include <QCoreApplication>

namespace {

QString Decode(QString text)
{
    static const QRegularExpression br(QStringLiteral("<br\\s*/?>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression otherTag(QStringLiteral("<(?!/?(?:i|b|u|font)\\b)[^>]*>"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression spaces(QStringLiteral("[ \\t\\n]+"));
    text.replace(spaces, QStringLiteral(" "));
    text.replace(br, QStringLiteral("\n"));
    text.remove(otherTag);
    text.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "), Qt::CaseInsensitive);
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"), Qt::CaseInsensitive);
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"), Qt::CaseInsensitive);
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""), Qt::CaseInsensitive);
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"), Qt::CaseInsensitive);
    QStringList lines;
    for (QStringView line : QStringView(text).split(u'\n'))
        lines << line.trimmed().toString();
    while (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines.join(QStringLiteral("\r\n")).trimmed();
}

QString Encode(const QString &text)
{
    static const QRegularExpression tag(QStringLiteral("(</?(?:i|b|u|font)\\b[^>]*>)"), QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype at = 0;
    const auto escape = [](QStringView plain) {
        QString s = plain.toString();
        s.replace(u'&', QStringLiteral("&amp;"));
        s.replace(u'<', QStringLiteral("&lt;"));
        s.replace(u'>', QStringLiteral("&gt;"));
        return s;
    };
    for (QRegularExpressionMatchIterator it = tag.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += escape(QStringView(text).sliced(at, m.capturedStart() - at)) + m.captured(0);
        at = m.capturedEnd();
    }
    out += escape(QStringView(text).sliced(at));
    out.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    out.replace(u'\n', QStringLiteral("<br>"));
    return out;
}

struct TParagraph {
    QString Class;
    QString Text;
};

// A "<SYNC ...>" tag: where it starts and ends, and the text between the name and the ">".
struct TSyncTag {
    qsizetype Start = -1;
    qsizetype End = -1;
    QStringView Attributes;
    bool Found() const { return Start >= 0; }
};

// Found by hand rather than by a regular expression: each match of one on the whole file
// checks the whole file's text again, which made reading a long file take minutes.
TSyncTag NextSync(QStringView all, qsizetype from)
{
    constexpr qsizetype NameLength = 5;   // "<sync"
    for (;;) {
        const qsizetype at = all.indexOf(u"<sync", from, Qt::CaseInsensitive);
        if (at < 0)
            return {};
        const qsizetype after = at + NameLength;
        if (after < all.size() && (all[after].isLetterOrNumber() || all[after] == u'_')) {
            from = after;
            continue;
        }
        const qsizetype close = all.indexOf(u'>', after);
        if (close < 0)
            return {};
        return {at, close + 1, all.sliced(after, close - after)};
    }
}

} // namespace

std::vector<TCue> TSamiSubTitleData::Read(QStringView text)
{
    static const QRegularExpression start(QStringLiteral("start\\s*=\\s*[\"']?(-?\\d+)"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression paragraph(QStringLiteral("<p\\b([^>]*)>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression klass(QStringLiteral("class\\s*=\\s*[\"']?([\\w-]+)"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression paragraphEnd(QStringLiteral("</p\\s*>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression bodyEnd(QStringLiteral("</body\\s*>"), QRegularExpression::CaseInsensitiveOption);
    FHead.clear();
    FTail.clear();
    FDefaultClass.clear();
    std::vector<TCue> cues;
    const QString all = text.toString();
    const TSyncTag first = NextSync(all, 0);
    if (!first.Found()) {
        if (!all.contains(QStringLiteral("<sami"), Qt::CaseInsensitive))
            Problem(1, QCoreApplication::translate("TSamiSubTitleData", "没有“<SAMI>”"));
        FHead = all;
        return cues;
    }
    FHead = all.first(first.Start);
    const QRegularExpressionMatch end = bodyEnd.match(all, first.Start);
    const qsizetype bodyStop = end.hasMatch() ? end.capturedStart() : all.size();
    FTail = all.sliced(bodyStop);
    std::vector<qsizetype> open;   // cues still shown
    std::vector<QString> cueClasses;
    qsizetype counted = 0;
    int line = 1;
    for (TSyncTag m = first; m.Found() && m.Start < bodyStop;) {
        const TSyncTag next = NextSync(all, m.End);
        const qsizetype stop = next.Found() ? std::min(next.Start, bodyStop) : bodyStop;
        line += int(QStringView(all).sliced(counted, m.Start - counted).count(u'\n'));
        counted = m.Start;
        const QRegularExpressionMatch at = start.match(m.Attributes.toString());
        if (!at.hasMatch()) {
            Problem(line, QCoreApplication::translate("TSamiSubTitleData", "<SYNC> 没有开始时间"));
            m = next;
            continue;
        }
        const qint64 time = std::max<qint64>(at.captured(1).toLongLong(), 0);
        for (qsizetype i : open)
            cues[size_t(i)].To = std::max(time, cues[size_t(i)].From);
        open.clear();
        const QString block = all.sliced(m.End, stop - m.End);
        std::vector<TParagraph> paragraphs;
        QRegularExpressionMatchIterator ps = paragraph.globalMatch(block);
        if (!ps.hasNext()) {
            paragraphs.push_back({QString(), block});
        } else {
            QRegularExpressionMatch p = ps.next();
            while (true) {
                const bool more = ps.hasNext();
                const QRegularExpressionMatch after = more ? ps.next() : QRegularExpressionMatch();
                const qsizetype textEnd = more ? after.capturedStart() : block.size();
                const QRegularExpressionMatch c = klass.match(p.captured(1));
                paragraphs.push_back({c.hasMatch() ? c.captured(1) : QString(),
                                      block.sliced(p.capturedEnd(), textEnd - p.capturedEnd())});
                if (!more)
                    break;
                p = after;
            }
        }
        for (const TParagraph &p : paragraphs) {
            QString raw = p.Text;
            raw.remove(paragraphEnd);
            const QString content = Decode(raw);
            if (content.isEmpty())
                continue;
            if (FDefaultClass.isEmpty())
                FDefaultClass = p.Class;
            open.push_back(qsizetype(cues.size()));
            cues.push_back({time, time + LastSubtitleMs, content});
            cueClasses.push_back(p.Class);
        }
        m = next;
    }
    for (size_t i = 0; i < cues.size(); ++i) {
        TKeptCue kept;
        kept.Cue = cues[i];
        kept.Settings = cueClasses[i];
        FKept.Add(kept);
    }
    return cues;
}

QString TSamiSubTitleData::Write(const std::vector<TCue> &cues)
{
    const QString klass = FDefaultClass.isEmpty() ? QStringLiteral("SUBTTL") : FDefaultClass;
    QString out = FHead;
    if (out.isEmpty()) {
        out = QStringLiteral("<SAMI>\n<HEAD>\n<TITLE></TITLE>\n<STYLE TYPE=\"text/css\">\n<!--\n"
                             "P { margin-left: 8pt; margin-right: 8pt; margin-bottom: 2pt; margin-top: 2pt;\n"
                             "    text-align: center; font-family: sans-serif; }\n"
                             ".SUBTTL { Name: Subtitles; }\n-->\n</STYLE>\n</HEAD>\n<BODY>\n");
    }
    for (size_t i = 0; i < cues.size(); ++i) {
        const TCue &cue = cues[i];
        const TKeptCue *kept = FKept.Match(cue);
        const QString cueClass = kept && !kept->Settings.isEmpty() ? kept->Settings : klass;
        out += QStringLiteral("<SYNC Start=%1><P Class=%2>%3\n").arg(cue.From).arg(cueClass, Encode(cue.Text));
        if (i + 1 == cues.size() || cues[i + 1].From > cue.To)
            out += QStringLiteral("<SYNC Start=%1><P Class=%2>&nbsp;\n").arg(cue.To).arg(cueClass);
    }
    out += FTail.isEmpty() ? QStringLiteral("</BODY>\n</SAMI>\n") : FTail;
    return out;
}

QStringList TSamiSubTitleData::KeptBeyondTable() const
{
    return FHead.contains(QStringLiteral("<STYLE"), Qt::CaseInsensitive)
               ? QStringList{QCoreApplication::translate("TSamiSubTitleData", "SAMI 的样式与语言类别")}
               : QStringList();
}
