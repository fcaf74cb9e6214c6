#include "formats/MicroDvdSubTitleData.h"

#include "formats/FormatTimes.h"

#include <QRegularExpression>

#include <cmath>
#include <QCoreApplication>

namespace {

// "{1}{1}23.976" or "{0}{0}25": the rate, or 0.
double RateOfLine(QStringView line)
{
    static const QRegularExpression rate(QStringLiteral("^\\{[01]\\}\\{[01]\\}\\s*(\\d{1,3}(?:\\.\\d+)?)\\s*$"));
    const QRegularExpressionMatch match = rate.match(line);
    if (!match.hasMatch())
        return 0;
    const double value = match.captured(1).toDouble();
    return value > 0 && value < 1000 ? value : 0;
}

// The style letters of a "{y:...}" code that the table shows as tags.
QString TagsOfStyle(QStringView style, bool closing)
{
    QString tags;
    for (QChar c : style) {
        const QChar lower = c.toLower();
        if (lower == u'i' || lower == u'b' || lower == u'u')
            tags += (closing ? QStringLiteral("</") : QStringLiteral("<")) + lower + u'>';
    }
    return tags;
}

} // namespace

qint64 TMicroDvdSubTitleData::Frame(qint64 ms) const
{
    return std::llround(double(ms) * FFrameRate / 1000.0);
}

std::vector<TCue> TMicroDvdSubTitleData::Read(QStringView text)
{
    static const QRegularExpression head(QStringLiteral("^\\{(\\d{1,10})\\}\\{(\\d{0,10})\\}"));
    static const QRegularExpression code(QStringLiteral("^\\{([a-zA-Z]):([^}]*)\\}"));
    FRateLine.clear();
    FCodes = false;
    FFrameRate = FGivenRate;
    std::vector<TCue> cues;
    const QList<QStringView> lines = text.split(u'\n');
    qsizetype first = 0;
    while (first < lines.size() && lines[first].trimmed().isEmpty())
        ++first;
    if (first < lines.size()) {
        if (const double rate = RateOfLine(lines[first].trimmed()); rate > 0) {
            FFrameRate = rate;
            FRateLine = lines[first].trimmed().toString();
            ++first;
        }
    }
    if (FFrameRate <= 0)
        throw EFrameRateNeeded(QCoreApplication::translate("TMicroDvdSubTitleData", "第 1 行：MicroDVD 文件没有给出帧率（第一行不是“{1}{1}帧率”），需要指定帧率才能换算时间。"));
    for (qsizetype i = first; i < lines.size(); ++i) {
        const QStringView line = lines[i].trimmed();
        if (line.isEmpty())
            continue;
        const QRegularExpressionMatch match = head.match(line);
        if (!match.hasMatch()) {
            Problem(int(i) + 1, QCoreApplication::translate("TMicroDvdSubTitleData", "不是“{开始帧}{结束帧}文字”"));
            continue;
        }
        const qint64 startFrame = match.capturedView(1).toLongLong();
        const qint64 endFrame = match.capturedView(2).isEmpty() ? -1 : match.capturedView(2).toLongLong();
        QStringView rest = line.sliced(match.capturedLength());
        // Codes at the very start apply to the whole subtitle: the styles become tags, the
        // others are kept as they are.
        QString settings;
        QString wholeStyle;
        for (QRegularExpressionMatch c = code.match(rest); c.hasMatch(); c = code.match(rest)) {
            if (c.capturedView(1) == u"Y")
                wholeStyle += c.capturedView(2);
            else if (c.capturedView(1) != u"y")
                settings += c.captured(0);
            else
                break;   // a line's own style, handled with its line
            rest = rest.sliced(c.capturedLength());
        }
        QStringList parts;
        for (QStringView part : rest.split(u'|')) {
            QString style;
            for (QRegularExpressionMatch c = code.match(part); c.hasMatch(); c = code.match(part)) {
                if (c.capturedView(1) == u"y")
                    style += c.capturedView(2);
                else
                    settings += c.captured(0);
                part = part.sliced(c.capturedLength());
            }
            parts << TagsOfStyle(style, false) + part.toString() + TagsOfStyle(QString(style).remove(u' '), true);
        }
        QString content = parts.join(QStringLiteral("\r\n"));
        if (!wholeStyle.isEmpty())
            content = TagsOfStyle(wholeStyle, false) + content + TagsOfStyle(wholeStyle, true);
        const qint64 from = std::llround(double(startFrame) * 1000.0 / FFrameRate);
        const qint64 to = endFrame < 0 ? from + 3000 : std::llround(double(endFrame) * 1000.0 / FFrameRate);
        TKeptCue kept;
        kept.Cue = {from, to, content};
        kept.Settings = settings;
        FCodes = FCodes || !settings.isEmpty();
        cues.push_back(kept.Cue);
        FKept.Add(std::move(kept));
    }
    return cues;
}

QString TMicroDvdSubTitleData::Write(const std::vector<TCue> &cues)
{
    static const QRegularExpression lineStyle(QStringLiteral("^<([ibu])>(.*)</\\1>$"));
    static const QRegularExpression anyTag(QStringLiteral("</?[a-zA-Z][^>]*>"));
    if (FFrameRate <= 0)
        FFrameRate = FGivenRate > 0 ? FGivenRate : 23.976;
    QString out = FRateLine.isEmpty() ? QStringLiteral("{1}{1}%1").arg(FFrameRate) : FRateLine;
    out += u'\n';
    for (const TCue &cue : cues) {
        const TKeptCue *kept = FKept.Match(cue);
        out += QStringLiteral("{%1}{%2}").arg(Frame(cue.From)).arg(Frame(cue.To));
        if (kept)
            out += kept->Settings;
        QStringList parts;
        for (QStringView line : QStringView(cue.Text).split(u'\n')) {
            if (line.endsWith(u'\r'))
                line.chop(1);
            QString part = line.toString();
            QString styles;
            for (QRegularExpressionMatch m = lineStyle.match(part); m.hasMatch(); m = lineStyle.match(part)) {
                styles += m.captured(1);
                part = m.captured(2);
            }
            part.remove(anyTag);
            part.replace(u'|', u'/');
            parts << (styles.isEmpty() ? QString() : QStringLiteral("{y:%1}").arg(styles)) + part;
        }
        out += parts.join(u'|') + u'\n';
    }
    return out;
}

QStringList TMicroDvdSubTitleData::Drops(const std::vector<TCue> &cues) const
{
    static const QRegularExpression lineStyle(QStringLiteral("^(<([ibu])>)*[^<]*(</[ibu]>)*$"));
    QStringList drops;
    int tagged = 0;
    for (const TCue &cue : cues) {
        for (QStringView line : QStringView(cue.Text).split(u'\n')) {
            if (line.endsWith(u'\r'))
                line.chop(1);
            if (line.contains(u'<') && !lineStyle.match(line).hasMatch()) {
                ++tagged;
                break;
            }
        }
    }
    if (tagged > 0)
        drops << QCoreApplication::translate("TMicroDvdSubTitleData", "%1 条字幕中不是整行的样式标记（MicroDVD 的样式按行设定）").arg(tagged);
    drops << QCoreApplication::translate("TMicroDvdSubTitleData", "毫秒精度（MicroDVD 的时间按帧记录）");
    return drops;
}

QStringList TMicroDvdSubTitleData::KeptBeyondTable() const
{
    return FCodes ? QStringList{QCoreApplication::translate("TMicroDvdSubTitleData", "MicroDVD 的控制代码（颜色、字体等）")} : QStringList();
}
