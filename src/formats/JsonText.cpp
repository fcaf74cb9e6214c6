/*
 * Parses JSON from a text view with a single cursor, FPos, which every method advances. Peek, Take
 * and Expect skip white space before they look. String, StringView and Number each take one value,
 * and SkipValue passes over any value, recursing through arrays and objects up to a fixed depth.
 * Every fault goes through Fail, which turns FPos into a line number and throws. AppendJsonString
 * goes the other way, writing a text as a quoted, escaped string.
 */
#include "formats/JsonText.h"

#include "core/Errors.h"
#include "formats/TextScan.h"

#include <QByteArray>

#include <charconv>
#include <cmath>
#include <QCoreApplication>

namespace {

// Deeper nesting than any subtitle file has is refused rather than followed down the stack.
constexpr int MaxDepth = 256;

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

void TJsonReader::Fail(const QString &what) const
{
    // The line is one more than the LF characters before FPos: at the start of the third line two
    // precede it, giving 3.
    const int line = int(FText.first(std::min(FPos, FText.size())).count(u'\n')) + 1;
    throw EFormatError(QCoreApplication::translate("TJsonReader", "第 %1 行：JSON 无法读出（%2）。").arg(line).arg(what));
}

void TJsonReader::SkipSpace()
{
    while (FPos < FText.size()) {
        const QChar c = FText[FPos];
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
            break;
        ++FPos;
    }
}

QChar TJsonReader::Peek()
{
    SkipSpace();
    return FPos < FText.size() ? FText[FPos] : QChar();
}

void TJsonReader::Expect(QChar c)
{
    if (!Take(c))
        Fail(FPos < FText.size() ? QCoreApplication::translate("TJsonReader", "此处应为“%1”").arg(c) : QCoreApplication::translate("TJsonReader", "文件在“%1”之前结束").arg(c));
}

bool TJsonReader::Take(QChar c)
{
    // At the end Peek gives a null character, so without the position check Take(QChar()) would
    // succeed and step past the text.
    if (Peek() != c || FPos >= FText.size())
        return false;
    ++FPos;
    return true;
}

char16_t TJsonReader::HexQuad()
{
    // FPos stands just after the "u", and all four digits must still be in the text.
    if (FPos + 4 > FText.size())
        Fail(QCoreApplication::translate("TJsonReader", "“\\u”后应为四位十六进制数"));
    char16_t value = 0;
    for (int i = 0; i < 4; ++i) {
        const QChar c = FText[FPos++];
        const int digit = IsDigit(c) ? c.unicode() - u'0'
                        : (c >= u'a' && c <= u'f') ? c.unicode() - u'a' + 10
                        : (c >= u'A' && c <= u'F') ? c.unicode() - u'A' + 10 : -1;
        if (digit < 0)
            Fail(QCoreApplication::translate("TJsonReader", "“\\u”后应为四位十六进制数"));
        value = char16_t(value * 16 + digit);
    }
    return value;
}

QString TJsonReader::String()
{
    Expect(u'"');
    const qsizetype start = FPos;
    // Most strings hold no escape and are taken as they stand.
    while (FPos < FText.size() && FText[FPos] != u'"' && FText[FPos] != u'\\' && FText[FPos] >= u' ')
        ++FPos;
    // The fast run stops at a quote, a backslash, a control character or the end; the loop below
    // then deals with that character and any after it one at a time.
    QString text = FText.sliced(start, FPos - start).toString();
    for (;;) {
        if (FPos >= FText.size())
            Fail(QCoreApplication::translate("TJsonReader", "字符串没有结束"));
        const QChar c = FText[FPos++];
        if (c == u'"')
            return text;
        // Raw control characters, tabs and line breaks included, are refused as JSON requires;
        // only their escapes are accepted.
        if (c < u' ') {
            --FPos;   // the line of the character itself, also for a line break
            Fail(QCoreApplication::translate("TJsonReader", "字符串中有控制字符"));
        }
        if (c != u'\\') {
            text += c;
            continue;
        }
        if (FPos >= FText.size())
            Fail(QCoreApplication::translate("TJsonReader", "字符串没有结束"));
        switch (FText[FPos++].unicode()) {
        case u'"': text += u'"'; break;
        case u'\\': text += u'\\'; break;
        case u'/': text += u'/'; break;
        case u'b': text += u'\b'; break;
        case u'f': text += u'\f'; break;
        case u'n': text += u'\n'; break;
        case u'r': text += u'\r'; break;
        case u't': text += u'\t'; break;
        case u'u': text += QChar(HexQuad()); break;
        // Stepping back keeps the escape character out of the line count, so a backslash followed
        // by a line break reports the backslash's line.
        default: --FPos; Fail(QCoreApplication::translate("TJsonReader", "无法识别的转义"));
        }
    }
}

QStringView TJsonReader::StringView(QString &scratch)
{
    if (Peek() == u'"') {
        qsizetype end = FPos + 1;
        while (end < FText.size() && FText[end] != u'"' && FText[end] != u'\\' && FText[end] >= u' ')
            ++end;
        // Only a run that ends at its closing quote is returned as a view. Otherwise FPos still
        // stands at the opening quote, and String reads the string again, decoding escapes or
        // reporting the fault.
        if (end < FText.size() && FText[end] == u'"') {
            const QStringView text = FText.sliced(FPos + 1, end - FPos - 1);
            FPos = end + 1;
            return text;
        }
    }
    scratch = String();
    // The view refers to `scratch`, so it lasts only until `scratch` changes.
    return scratch;
}

bool TJsonReader::AtNumber()
{
    const QChar c = Peek();
    return c == u'-' || IsDigit(c);
}

double TJsonReader::Number()
{
    SkipSpace();
    const qsizetype start = FPos;
    const auto digits = [&] {
        const qsizetype from = FPos;
        while (FPos < FText.size() && IsDigit(FText[FPos]))
            ++FPos;
        return FPos - from;
    };
    if (FPos < FText.size() && FText[FPos] == u'-')
        ++FPos;
    const qsizetype intStart = FPos;
    const qsizetype intDigits = digits();
    // "-" and ".5" have no integer digits, and a leading zero may only stand alone: "0" and "-0"
    // pass, "012" fails.
    if (intDigits == 0 || (intDigits > 1 && FText[intStart] == u'0'))
        Fail(QCoreApplication::translate("TJsonReader", "数字无法识别"));
    if (FPos < FText.size() && FText[FPos] == u'.') {
        ++FPos;
        // "1." fails: a point needs digits after it.
        if (digits() == 0)
            Fail(QCoreApplication::translate("TJsonReader", "数字无法识别"));
    }
    if (FPos < FText.size() && (FText[FPos] == u'e' || FText[FPos] == u'E')) {
        ++FPos;
        if (FPos < FText.size() && (FText[FPos] == u'+' || FText[FPos] == u'-'))
            ++FPos;
        // "1e" and "1e+" fail.
        if (digits() == 0)
            Fail(QCoreApplication::translate("TJsonReader", "数字无法识别"));
    }
    // Only ASCII remains after the checks above, so Latin-1 loses nothing.
    const QByteArray ascii = FText.sliced(start, FPos - start).toLatin1();
    double value = 0;
    // from_chars, unlike strtod, reads "." whatever the locale; out of range gives infinity.
    if (std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), value).ec == std::errc::result_out_of_range)
        return ascii.startsWith('-') ? -HUGE_VAL : HUGE_VAL;
    return value;
}

void TJsonReader::SkipLiteral(QStringView word)
{
    if (!FText.sliced(FPos).startsWith(word))
        Fail(QCoreApplication::translate("TJsonReader", "值无法识别"));
    FPos += word.size();
}

QStringView TJsonReader::SkipValue()
{
    SkipSpace();
    // The start is taken after white space, so the span returned begins at the value's first
    // character.
    const qsizetype start = FPos;
    SkipValue(0);
    return FText.sliced(start, FPos - start);
}

void TJsonReader::SkipValue(int depth)
{
    // Each container adds one to the depth of what it holds, so a value inside 257 nested
    // containers fails.
    if (depth > MaxDepth)
        Fail(QCoreApplication::translate("TJsonReader", "嵌套过深"));
    const QChar c = Peek();
    if (c == u'"') {
        String();
    } else if (c == u'-' || IsDigit(c)) {
        Number();
    } else if (c == u'{') {
        ++FPos;
        // This catches an empty object. Otherwise every member needs a quoted key, so a trailing
        // comma fails in String.
        if (Take(u'}'))
            return;
        do {
            String();
            Expect(u':');
            SkipValue(depth + 1);
        } while (Take(u','));
        Expect(u'}');
    } else if (c == u'[') {
        ++FPos;
        // A trailing comma in an array fails in the next SkipValue.
        if (Take(u']'))
            return;
        do
            SkipValue(depth + 1);
        while (Take(u','));
        Expect(u']');
    } else if (c == u't') {
        SkipLiteral(u"true");
    } else if (c == u'f') {
        SkipLiteral(u"false");
    } else if (c == u'n') {
        SkipLiteral(u"null");
    } else {
        // Separates a wrong character from a text that ends where a value should start.
        Fail(FPos < FText.size() ? QCoreApplication::translate("TJsonReader", "值无法识别") : QCoreApplication::translate("TJsonReader", "文件在值之前结束"));
    }
}

void TJsonReader::ExpectEnd()
{
    SkipSpace();
    if (FPos < FText.size())
        Fail(QCoreApplication::translate("TJsonReader", "JSON 结束后还有内容"));
}

void AppendJsonString(QString &out, QStringView text)
{
    static constexpr char16_t Hex[] = u"0123456789abcdef";
    out += u'"';
    // Only control characters, the quote and the backslash are escaped; every other character,
    // non-ASCII included, is not.
    const auto special = [](char16_t c) { return c < u' ' || c == u'"' || c == u'\\'; };
    AppendWithSpecials(out, text, special, [&](qsizetype at) {
        const QChar c = text[at];
        switch (c.unicode()) {
        case u'"': out += u"\\\""; break;
        case u'\\': out += u"\\\\"; break;
        case u'\b': out += u"\\b"; break;
        case u'\f': out += u"\\f"; break;
        case u'\n': out += u"\\n"; break;
        case u'\r': out += u"\\r"; break;
        case u'\t': out += u"\\t"; break;
        default:
            const char16_t escaped[] = {u'\\', u'u', u'0', u'0', Hex[c.unicode() >> 4], Hex[c.unicode() & 15]};
            out += QStringView(escaped, 6);
        }
        return at;
    });
    out += u'"';
}
