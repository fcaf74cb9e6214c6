#include "app/config/IniFile.h"

#include "core/Errors.h"
#include "core/IntegerText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <QCoreApplication>

namespace {

bool IsControl(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7F;
}

// Reading trims blanks around a value and takes one pair of double quotes off it, so a value
// with either at an end, or with a character that would end or garble the line, is quoted.
bool NeedsQuotes(const QString &value)
{
    if (value.isEmpty())
        return false;
    const QChar first = value.front();
    const QChar last = value.back();
    if (first.isSpace() || last.isSpace() || first == u'"' || last == u'"')
        return true;
    return std::any_of(value.cbegin(), value.cend(), IsControl);
}

QString EncodeValue(const QString &value)
{
    if (!NeedsQuotes(value))
        return value;
    QString text;
    text.reserve(value.size() + 2);
    text += u'"';
    for (const QChar c : value) {
        switch (c.unicode()) {
        case u'\\': text += u"\\\\"; break;
        case u'"': text += u"\\\""; break;
        case u'\n': text += u"\\n"; break;
        case u'\r': text += u"\\r"; break;
        case u'\t': text += u"\\t"; break;
        default:
            if (IsControl(c))
                text += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0'));
            else
                text += c;
        }
    }
    text += u'"';
    return text;
}

int HexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// An escape that is not one of ours keeps its backslash, so a quoted value typed by hand
// with a backslash in it (a Windows path, say) still reads as typed.
QString Unescape(QStringView text)
{
    QString value;
    value.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\\' || i + 1 == text.size()) {
            value += c;
            continue;
        }
        const QChar next = text[i + 1];
        switch (next.unicode()) {
        case u'\\': value += u'\\'; ++i; continue;
        case u'"': value += u'"'; ++i; continue;
        case u'n': value += u'\n'; ++i; continue;
        case u'r': value += u'\r'; ++i; continue;
        case u't': value += u'\t'; ++i; continue;
        case u'x':
            if (i + 3 < text.size() && HexDigit(text[i + 2]) >= 0 && HexDigit(text[i + 3]) >= 0) {
                value += QChar(char16_t(HexDigit(text[i + 2]) * 16 + HexDigit(text[i + 3])));
                i += 3;
                continue;
            }
            break;
        default:
            break;
        }
        value += c;
    }
    return value;
}

QString DecodeValue(QStringView text)
{
    text = text.trimmed();
    if (text.size() >= 2 && text.front() == u'"' && text.back() == u'"')
        return Unescape(text.sliced(1, text.size() - 2));
    return text.toString();
}

QByteArray ReadFileBytes(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

} // namespace

TIniFile::TIniFile(const QString &fileName) : FFileName(fileName)
{
    ReadBytes(ReadFileBytes(fileName));
}

TIniFile::TIniFile(const QString &fileName, const QByteArray &bytes) : FFileName(fileName)
{
    ReadBytes(bytes);
}

// Each line keeps its bytes, so a line the program does not change goes back as it came,
// whatever its encoding; only its text is read as UTF-8.
void TIniFile::ReadBytes(QByteArray bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        FByteOrderMark = bytes.first(3);
        bytes.remove(0, 3);
    }
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype lf = bytes.indexOf('\n', start);
        const qsizetype end = lf < 0 ? bytes.size() : lf;
        const bool crLf = lf >= 0 && end > start && bytes[end - 1] == '\r';
        QByteArray raw = bytes.sliced(start, end - start - (crLf ? 1 : 0));
        TLine line = ParseLine(QString::fromUtf8(raw));
        line.Raw = std::move(raw);
        line.Break = lf < 0 ? QByteArray() : (crLf ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n"));
        if (FLines.empty() && !line.Break.isEmpty())
            FBreak = line.Break;
        FLines.push_back(std::move(line));
        start = end + 1;
    }
}

TIniFile::TLine TIniFile::NewLine(const QString &text) const
{
    TLine line = ParseLine(text);
    line.Break = FBreak;
    return line;
}

void TIniFile::InsertLine(int at, TLine line)
{
    // The file's last line may have had no break of its own; one follows it now.
    if (at == int(FLines.size()) && !FLines.empty() && FLines.back().Break.isEmpty())
        FLines.back().Break = FBreak;
    FLines.insert(FLines.begin() + at, std::move(line));
}

TIniFile::TLine TIniFile::ParseLine(const QString &text)
{
    TLine line;
    line.Text = text;
    const QStringView trimmed = QStringView(text).trimmed();
    if (trimmed.isEmpty() || trimmed.front() == u';' || trimmed.front() == u'#')
        return line;
    if (trimmed.front() == u'[') {
        const qsizetype close = trimmed.indexOf(u']');
        line.Kind = lkSection;
        line.Name = (close < 0 ? trimmed.sliced(1) : trimmed.sliced(1, close - 1)).trimmed().toString();
        return line;
    }
    const qsizetype equals = trimmed.indexOf(u'=');
    if (equals < 0)
        return line;
    line.Kind = lkEntry;
    line.Name = trimmed.first(equals).trimmed().toString();
    line.Value = DecodeValue(trimmed.sliced(equals + 1));
    return line;
}

int TIniFile::FindSection(QStringView section) const
{
    for (size_t i = 0; i < FLines.size(); ++i)
        if (FLines[i].Kind == lkSection && FLines[i].Name.compare(section, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

int TIniFile::SectionEnd(int header) const
{
    int i = header + 1;
    while (i < int(FLines.size()) && FLines[i].Kind != lkSection)
        ++i;
    return i;
}

int TIniFile::FindKey(QStringView section, QStringView key) const
{
    const int header = FindSection(section);
    if (header < 0)
        return -1;
    const int end = SectionEnd(header);
    for (int i = header + 1; i < end; ++i)
        if (FLines[i].Kind == lkEntry && FLines[i].Name.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString TIniFile::ReadString(QStringView section, QStringView key, const QString &defaultValue) const
{
    const int i = FindKey(section, key);
    return i < 0 ? defaultValue : FLines[i].Value;
}

int TIniFile::ReadInteger(QStringView section, QStringView key, int defaultValue) const
{
    const int i = FindKey(section, key);
    qint32 value = defaultValue;
    if (i < 0 || !IntegerText::ToInt32(QStringView(FLines[i].Value).trimmed(), value))
        return defaultValue;
    return value;
}

bool TIniFile::ReadBool(QStringView section, QStringView key, bool defaultValue) const
{
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TIniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    const int existing = FindKey(section, key);
    if (existing >= 0) {
        TLine &line = FLines[existing];
        if (line.Value == value)
            return;
        line.Text = line.Name + u'=' + EncodeValue(value);
        line.Value = value;
        line.Raw.clear();
        FModified = true;
        return;
    }
    int header = FindSection(section);
    if (header < 0) {
        header = int(FLines.size());
        InsertLine(header, NewLine(u'[' + section + u']'));
    }
    // After the section's last entry, so comments and blank lines that close it stay last.
    int at = SectionEnd(header);
    while (at > header + 1 && FLines[at - 1].Kind != lkEntry)
        --at;
    TLine line = NewLine(key + u'=' + EncodeValue(value));
    line.Name = key;
    line.Value = value;
    InsertLine(at, std::move(line));
    FModified = true;
}

void TIniFile::WriteInteger(const QString &section, const QString &key, int value)
{
    WriteString(section, key, QString::number(value));
}

void TIniFile::WriteBool(const QString &section, const QString &key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

// One pass, however many lines the key has: erasing them one by one, each after a search from
// the top, made a file of many copies of a key take minutes.
void TIniFile::DeleteKey(QStringView section, QStringView key)
{
    const int header = FindSection(section);
    if (header < 0)
        return;
    const auto first = FLines.begin() + header + 1;
    const auto end = FLines.begin() + SectionEnd(header);
    const QByteArray lastBreak = FLines.back().Break;
    const auto kept = std::remove_if(first, end, [&](const TLine &line) {
        return line.Kind == lkEntry && line.Name.compare(key, Qt::CaseInsensitive) == 0;
    });
    if (kept == end)
        return;
    // Whatever now ends the file ends it the way the file's last line did.
    const bool lastLineGone = end == FLines.end();
    FLines.erase(kept, end);
    if (lastLineGone && !FLines.empty())
        FLines.back().Break = lastBreak;
    FModified = true;
}

QByteArray TIniFile::ToBytes() const
{
    QByteArray bytes = FByteOrderMark;
    for (const TLine &line : FLines) {
        bytes += line.Raw.isEmpty() ? line.Text.toUtf8() : line.Raw;
        bytes += line.Break;
    }
    return bytes;
}

void TIniFile::UpdateFile() const
{
    const QByteArray bytes = ToBytes();
    const QString shownName = QDir::toNativeSeparators(FFileName);
    QDir().mkpath(QFileInfo(FFileName).absolutePath());
    // No direct-write fallback: the old settings must survive a write that fails half-way.
    // Unbuffered: through the buffer a write failing at the end shows only in commit(), which
    // still puts the cut-off file in place.
    QSaveFile file(FFileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw EFileError(QCoreApplication::translate("TIniFile", "无法创建配置文件“%1”：%2").arg(shownName, file.errorString()));
    if (file.write(bytes) != bytes.size())
        throw EFileError(QCoreApplication::translate("TIniFile", "无法写入配置文件“%1”：%2").arg(shownName, file.errorString()));
    if (!file.commit())
        throw EFileError(QCoreApplication::translate("TIniFile", "无法保存配置文件“%1”：%2").arg(shownName, file.errorString()));
}
