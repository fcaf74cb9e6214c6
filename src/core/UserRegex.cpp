#include "core/UserRegex.h"
#include <QCoreApplication>

namespace {

// Subtitle lines end in CR LF, LF or CR: each ends a line for ^ and $.
const QString Preamble = QStringLiteral("(*LIMIT_MATCH=%1)(*ANYCRLF)").arg(TUserRegex::MatchLimit);

QRegularExpression::PatternOptions OptionsFor(bool caseSensitive)
{
    QRegularExpression::PatternOptions options =
        QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::MultilineOption;
    if (!caseSensitive)
        options |= QRegularExpression::CaseInsensitiveOption;
    return options;
}

// The number of a group reference at `at` (just after \ or $), and how many characters it
// takes; -1 when there is none there.
int GroupNumberAt(QStringView replacement, qsizetype at, bool twoDigits, qsizetype &length)
{
    if (at < replacement.size() && replacement[at] == u'{' && twoDigits) {
        const qsizetype close = replacement.indexOf(u'}', at);
        bool ok = false;
        const int number = close > at ? replacement.sliced(at + 1, close - at - 1).toInt(&ok) : -1;
        if (!ok || number < 0)
            return -1;
        length = close - at + 1;
        return number;
    }
    if (at >= replacement.size() || !replacement[at].isDigit() || replacement[at].unicode() > u'9')
        return -1;
    length = 1;
    int number = replacement[at].unicode() - u'0';
    if (twoDigits && at + 1 < replacement.size() && replacement[at + 1].unicode() >= u'0'
        && replacement[at + 1].unicode() <= u'9') {
        length = 2;
        number = number * 10 + (replacement[at + 1].unicode() - u'0');
    }
    return number;
}

// The replacement with the groups of `match` put in. A reference to a group the pattern does
// not have stands for nothing.
QString Expanded(QStringView replacement, const QRegularExpressionMatch &match)
{
    QString result;
    result.reserve(replacement.size());
    for (qsizetype i = 0; i < replacement.size(); ++i) {
        const QChar c = replacement[i];
        if ((c == u'\\' || c == u'$') && i + 1 < replacement.size()) {
            if (replacement[i + 1] == c) {
                result += c;
                ++i;
                continue;
            }
            qsizetype length = 0;
            const int group = GroupNumberAt(replacement, i + 1, c == u'$', length);
            if (group >= 0) {
                // Two digits name a group only if the pattern has that many; else one digit does.
                if (length == 2 && c == u'$' && group > match.lastCapturedIndex()) {
                    length = 1;
                    result += match.captured(group / 10);
                } else {
                    result += match.captured(group);
                }
                i += length;
                continue;
            }
        }
        result += c;
    }
    return result;
}

} // namespace

TUserRegex::TUserRegex(const QString &pattern, bool caseSensitive)
    : FPattern(pattern), FRegex(Preamble + pattern, OptionsFor(caseSensitive))
{
    FRegex.optimize();
}

QString TUserRegex::ErrorText() const
{
    return FRegex.errorString();
}

qsizetype TUserRegex::ErrorOffset() const
{
    return std::clamp<qsizetype>(FRegex.patternErrorOffset() - Preamble.size(), 0, FPattern.size());
}

QString TUserRegex::ErrorMessage() const
{
    return QCoreApplication::translate("TUserRegex", "正则表达式有误(第 %1 个字符处)：%2").arg(ErrorOffset() + 1).arg(ErrorText());
}

bool TUserRegex::Matches(QStringView text) const
{
    if (FPattern.isEmpty() || !FRegex.isValid())
        return false;
    return FRegex.match(text).hasMatch();
}

QString TUserRegex::Replaced(const QString &text, const QString &replacement) const
{
    QString result;
    return ReplaceIn(text, replacement, result) ? result : text;
}

bool TUserRegex::ReplaceIn(const QString &text, const QString &replacement, QString &result) const
{
    if (FPattern.isEmpty() || !FRegex.isValid())
        return false;
    // globalMatch steps past a match of nothing, so the loop ends on every pattern.
    QRegularExpressionMatchIterator matches = FRegex.globalMatch(text);
    if (!matches.hasNext())
        return false;
    result.clear();
    qsizetype copied = 0;
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        result += QStringView(text).sliced(copied, match.capturedStart() - copied);
        result += Expanded(replacement, match);
        copied = match.capturedEnd();
    }
    result += QStringView(text).sliced(copied);
    return true;
}
