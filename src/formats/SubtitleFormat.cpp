/*
 * Holds the one table of formats and derives everything else from it: lookups by extension, name
 * or dialog filter entry, and recognition of a file from its beginning. Recognition decodes the
 * file's head to text, lets ByContent test for markers in a fixed order, then falls back to the
 * extension and finally to SRT. The dialog filter strings are built from the same table, so a
 * format added to All appears in every list.
 */
#include "formats/SubtitleFormat.h"

#include <QFile>
#include <QRegularExpression>
#include <QCoreApplication>

namespace {

// Only the ASCII letters A to Z are lowered; names holding other letters must match exactly.
QString Lower(QStringView text)
{
    QString lower = text.toString();
    for (QChar &c : lower) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return lower;
}

QString ExtensionOf(const QString &fileName)
{
    // Only a dot after the last slash starts an extension: for "dir.v2/notes" the dot at 3 stands
    // before the slash at 6, so the result is empty, while "Movie.SRT" gives "srt".
    const qsizetype slash = fileName.lastIndexOf(u'/');
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return dot > slash ? Lower(QStringView(fileName).sliced(dot + 1)) : QString();
}

// The first line of the text that holds more than blanks, trimmed.
QStringView FirstTextLine(QStringView text, qsizetype &next)
{
    // Lines are split at LF only; trimmed() removes the CR of a CR LF ending, and next ends just
    // past the found line's LF.
    qsizetype pos = 0;
    while (pos < text.size()) {
        qsizetype end = text.indexOf(u'\n', pos);
        if (end < 0)
            end = text.size();
        const QStringView line = text.sliced(pos, end - pos).trimmed();
        pos = end + 1;
        if (!line.isEmpty()) {
            next = pos;
            return line;
        }
    }
    next = text.size();
    return {};
}

bool LooksLikeSrt(QStringView text)
{
    // Anchored at the start of the whole text: blank lines may come first, then a record number,
    // then a line with a colon before "-->", as in "1\n00:00:01,000 --> ...".
    static const QRegularExpression block(QStringLiteral("^\\s*\\d+\\s*\\r?\\n[^\\n]*:[^\\n]*-->"));
    return block.match(text).hasMatch();
}

bool LooksLikeSbv(QStringView line)
{
    // The whole line must be two times joined by a comma, as in "0:00:01.000,0:00:03.500".
    static const QRegularExpression times(QStringLiteral("^\\d+:\\d{1,2}:\\d{1,2}\\.\\d{1,3},\\d+:\\d{1,2}:\\d{1,2}\\.\\d{1,3}$"));
    return times.match(line).hasMatch();
}

bool LooksLikeLrc(QStringView line)
{
    // Matches a leading time tag such as "[00:12.50]" or a metadata tag such as "[ar:Name]".
    static const QRegularExpression tag(QStringLiteral("^\\[(\\d+:\\d{1,2}([.:]\\d{1,3})?|[a-zA-Z#]+:[^\\]]*)\\]"));
    return tag.match(line).hasMatch();
}

bool LooksLikeMicroDvd(QStringView line)
{
    // Two frame numbers in braces at the line's start, the second possibly empty, as in "{10}{25}"
    // or "{10}{}".
    static const QRegularExpression frames(QStringLiteral("^\\{\\d+\\}\\{\\d*\\}"));
    return frames.match(line).hasMatch();
}

} // namespace

namespace SubtitleFormats {

const std::vector<TSubtitleFormatInfo> &All()
{
    // Order matters: Info falls back to the first entry and every lookup returns the first match,
    // so "xml" maps to TTML and "json" to BCC.
    static const std::vector<TSubtitleFormatInfo> formats = {
        {TSubtitleFormat::Srt, QStringLiteral("SRT"), QStringLiteral("srt"), {QStringLiteral("srt")},
         QStringLiteral(QT_TRANSLATE_NOOP("FileTypes", "SRT 字幕"))},
        {TSubtitleFormat::Ssa, QStringLiteral("SSA/ASS"), QStringLiteral("ssa"), {QStringLiteral("ssa"), QStringLiteral("ass")},
         QStringLiteral(QT_TRANSLATE_NOOP("FileTypes", "SSA/ASS 字幕"))},
        {TSubtitleFormat::WebVtt, QStringLiteral("WebVTT"), QStringLiteral("vtt"), {QStringLiteral("vtt")},
         QStringLiteral(QT_TRANSLATE_NOOP("FileTypes", "WebVTT 字幕"))},
        {TSubtitleFormat::Ttml, QStringLiteral("TTML"), QStringLiteral("ttml"),
         {QStringLiteral("ttml"), QStringLiteral("dfxp"), QStringLiteral("xml")}, QStringLiteral(QT_TRANSLATE_NOOP("FileTypes", "TTML/DFXP 字幕"))},
        {TSubtitleFormat::Sbv, QStringLiteral("SBV"), QStringLiteral("sbv"), {QStringLiteral("sbv")},
         QStringLiteral(QT_TRANSLATE_NOOP("FileTypes", "YouTube SBV 字幕"))},
        {TSubtitleFormat::Lrc, QStringLiteral("LRC"), QStringLiteral("lrc"), {QStringLiteral("lrc")},
         QStringLiteral(QT_TRANSLATE_NOOP("FileTypes", "LRC 歌词"))},
        {TSubtitleFormat::Bcc, QStringLiteral("BCC"), QStringLiteral("bcc"), {QStringLiteral("bcc"), QStringLiteral("json")},
         QStringLiteral(QT_TRANSLATE_NOOP("FileTypes", "BCC/JSON 字幕"))},
        {TSubtitleFormat::MicroDvd, QStringLiteral("MicroDVD"), QStringLiteral("sub"), {QStringLiteral("sub")},
         QStringLiteral(QT_TRANSLATE_NOOP("FileTypes", "MicroDVD 字幕"))},
        {TSubtitleFormat::Sami, QStringLiteral("SAMI"), QStringLiteral("smi"), {QStringLiteral("smi"), QStringLiteral("sami")},
         QStringLiteral(QT_TRANSLATE_NOOP("FileTypes", "SAMI 字幕"))},
    };
    return formats;
}

const TSubtitleFormatInfo &Info(TSubtitleFormat format)
{
    for (const TSubtitleFormatInfo &info : All()) {
        if (info.Format == format)
            return info;
    }
    return All().front();
}

std::optional<TSubtitleFormat> ByExtension(const QString &fileName)
{
    const QString extension = ExtensionOf(fileName);
    for (const TSubtitleFormatInfo &info : All()) {
        // ExtensionOf has lowered the extension and the table holds lower-case extensions, so
        // "A.ASS" finds SSA.
        if (info.Extensions.contains(extension))
            return info.Format;
    }
    return std::nullopt;
}

std::optional<TSubtitleFormat> ByName(const QString &name)
{
    QString wanted = Lower(name);
    if (wanted.startsWith(u'.'))
        wanted.remove(0, 1);
    for (const TSubtitleFormatInfo &info : All()) {
        if (wanted == info.Key || wanted == Lower(info.Name) || info.Extensions.contains(wanted))
            return info.Format;
    }
    if (wanted == u"webvtt" || wanted == u"dfxp" || wanted == u"json" || wanted == u"ass")
        return ByExtension(QStringLiteral("a.") + (wanted == u"webvtt" ? QStringLiteral("vtt") : wanted));
    return std::nullopt;
}

std::optional<TSubtitleFormat> ByContent(QStringView text)
{
    if (text.startsWith(u'\xFEFF'))
        text = text.sliced(1);
    qsizetype next = 0;
    const QStringView first = FirstTextLine(text, next);
    if (first.isEmpty())
        return std::nullopt;
    // WEBVTT must open the text itself, not merely its first non-blank line, and be followed by
    // the end or a blank, so "WEBVTTX" does not count.
    if (text.startsWith(u"WEBVTT") && (text.size() == 6 || text[6] == u' ' || text[6] == u'\t' || text[6] == u'\r'
                                       || text[6] == u'\n'))
        return TSubtitleFormat::WebVtt;
    // Text opening with "<" is settled here: only its first 4096 characters are searched, and
    // markup that is neither SAMI nor TTML yields nothing rather than reaching the later tests.
    if (first.startsWith(u'<')) {
        const QStringView head = text.first(std::min<qsizetype>(text.size(), 4096));
        if (head.contains(u"<sami", Qt::CaseInsensitive))
            return TSubtitleFormat::Sami;
        if (head.contains(u"<tt", Qt::CaseSensitive)
            && (head.contains(u"/ns/ttml") || head.contains(u"/TR/ttaf1") || head.contains(u"<tt ") || head.contains(u"<tt>")))
            return TSubtitleFormat::Ttml;
        return std::nullopt;
    }
    // Text opening with "{" is MicroDVD when the first line has frame numbers, otherwise BCC when
    // a "body" key appears within the first 65536 characters.
    if (first.startsWith(u'{')) {
        if (LooksLikeMicroDvd(first))
            return TSubtitleFormat::MicroDvd;
        const QStringView head = text.first(std::min<qsizetype>(text.size(), 65536));
        if (head.contains(u"\"body\""))
            return TSubtitleFormat::Bcc;
        return std::nullopt;
    }
    // The SSA headers must fill the whole trimmed line, compared without case; any line starting
    // with "[V4" covers the style sections.
    if (first.compare(u"[Script Info]", Qt::CaseInsensitive) == 0 || first.compare(u"[Events]", Qt::CaseInsensitive) == 0
        || first.startsWith(u"[V4", Qt::CaseInsensitive))
        return TSubtitleFormat::Ssa;
    // SRT is tested on the whole text before SBV and LRC, which look at the first line only.
    if (LooksLikeSrt(text))
        return TSubtitleFormat::Srt;
    if (LooksLikeSbv(first))
        return TSubtitleFormat::Sbv;
    if (LooksLikeLrc(first))
        return TSubtitleFormat::Lrc;
    return std::nullopt;
}

TSubtitleFormat Recognize(const QString &fileName, QStringView text)
{
    if (const auto byContent = ByContent(text))
        return *byContent;
    return ByExtension(fileName).value_or(TSubtitleFormat::Srt);
}

// The head is decoded as UTF-8 or, with a byte order mark, UTF-16: every marker looked for
// is ASCII, which the legacy code pages share with UTF-8.
TSubtitleFormat RecognizeFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return ByExtension(fileName).value_or(TSubtitleFormat::Srt);
    // Only the first 8192 bytes are read; for UTF-16 each byte pair after the mark becomes one
    // code unit in the marked order, and an odd last byte is dropped.
    const QByteArray head = file.read(8192);
    QString text;
    if (head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF")) {
        const bool little = head.startsWith("\xFF\xFE");
        for (qsizetype i = 2; i + 1 < head.size(); i += 2) {
            const auto a = uchar(head[i]);
            const auto b = uchar(head[i + 1]);
            text += QChar(little ? (b << 8 | a) : (a << 8 | b));
        }
    } else {
        text = QString::fromUtf8(head.startsWith("\xEF\xBB\xBF") ? head.sliced(3) : head);
    }
    return Recognize(fileName, text);
}

QString FilterEntry(TSubtitleFormat format)
{
    const TSubtitleFormatInfo &info = Info(format);
    QStringList patterns;
    for (const QString &extension : info.Extensions)
        patterns << QStringLiteral("*.") + extension;
    return QStringLiteral("%1 (%2)").arg(QCoreApplication::translate("FileTypes", info.Caption.toUtf8().constData()), patterns.join(u' '));
}

QString OpenFilter()
{
    QStringList all;
    QStringList entries;
    for (const TSubtitleFormatInfo &info : All()) {
        for (const QString &extension : info.Extensions)
            all << QStringLiteral("*.") + extension;
        entries << FilterEntry(info.Format);
    }
    return QCoreApplication::translate("SubtitleFormat", "所有支持的字幕 (%1);;").arg(all.join(u' ')) + entries.join(QStringLiteral(";;"))
           + QCoreApplication::translate("SubtitleFormat", ";;所有文件 (*)");
}

QString SaveFilter()
{
    QStringList entries;
    for (const TSubtitleFormatInfo &info : All())
        entries << FilterEntry(info.Format);
    return entries.join(QStringLiteral(";;"));
}

std::optional<TSubtitleFormat> ByFilter(const QString &filterEntry)
{
    for (const TSubtitleFormatInfo &info : All()) {
        // An entry matches only when it is rebuilt exactly alike, so OpenFilter's "all supported"
        // and "all files" entries never match.
        if (FilterEntry(info.Format) == filterEntry)
            return info.Format;
    }
    return std::nullopt;
}

} // namespace SubtitleFormats
