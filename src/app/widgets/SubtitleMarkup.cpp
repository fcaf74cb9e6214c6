#include "app/widgets/SubtitleMarkup.h"

#include <QColor>
#include <QRegularExpression>

namespace {

// The tags a subtitle may carry, in any case, with a colour given as a name or #rgb/#rrggbb.
const QRegularExpression &TagPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(<(/?)(i|b|u)>|<font\s+color\s*=\s*["']?([#a-zA-Z0-9]+)["']?\s*>|</font>)"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

QString Escaped(QStringView text)
{
    return text.toString().toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"));
}

// The tag as HTML, or empty when it is no tag to honour (a colour nobody can name).
QString HtmlTag(const QRegularExpressionMatch &match)
{
    const QString whole = match.captured(0).toLower();
    if (whole == QLatin1String("</font>"))
        return QStringLiteral("</font>");
    if (!match.captured(2).isEmpty())
        return QStringLiteral("<%1%2>").arg(match.captured(1), match.captured(2).toLower());
    const QColor colour(match.captured(3));
    if (!colour.isValid())
        return {};
    return QStringLiteral("<font color=\"%1\">").arg(colour.name());
}

} // namespace

QString SubtitleToHtml(const QString &text)
{
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QString html;
    qsizetype done = 0;
    for (auto it = TagPattern().globalMatch(plain); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString tag = HtmlTag(match);
        if (tag.isEmpty())
            continue;
        html += Escaped(QStringView(plain).mid(done, match.capturedStart() - done));
        html += tag;
        done = match.capturedEnd();
    }
    html += Escaped(QStringView(plain).mid(done));
    return html;
}
