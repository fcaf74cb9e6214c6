#include "app/config/IniFile.h"

#include "core/Errors.h"
#include "core/IntegerText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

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

QString ReadFileText(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    return QString::fromUtf8(bytes);
}

} // namespace

TIniFile::TIniFile(const QString &fileName) : FFileName(fileName)
{
    const QString text = ReadFileText(fileName);
    if (text.isEmpty())
        return;
    const QList<QStringView> lines = QStringView(text).split(u'\n');
    FLines.reserve(lines.size());
    for (QStringView line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        FLines.push_back(ParseLine(line.toString()));
    }
    // The text's last line break leaves an empty piece that is no line of the file.
    if (text.endsWith(u'\n'))
        FLines.pop_back();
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
        const QString text = line.Name + u'=' + EncodeValue(value);
        if (text == line.Text)
            return;
        line.Text = text;
        line.Value = value;
        FModified = true;
        return;
    }
    int header = FindSection(section);
    if (header < 0) {
        FLines.push_back(ParseLine(u'[' + section + u']'));
        header = int(FLines.size()) - 1;
    }
    // After the section's last entry, so comments and blank lines that close it stay last.
    int at = SectionEnd(header);
    while (at > header + 1 && FLines[at - 1].Kind != lkEntry)
        --at;
    TLine line;
    line.Kind = lkEntry;
    line.Name = key;
    line.Value = value;
    line.Text = key + u'=' + EncodeValue(value);
    FLines.insert(FLines.begin() + at, line);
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

void TIniFile::DeleteKey(QStringView section, QStringView key)
{
    for (int i = FindKey(section, key); i >= 0; i = FindKey(section, key)) {
        FLines.erase(FLines.begin() + i);
        FModified = true;
    }
}

void TIniFile::UpdateFile() const
{
    QString text;
    for (const TLine &line : FLines) {
        text += line.Text;
        text += u'\n';
    }
    const QByteArray bytes = text.toUtf8();
    const QString shownName = QDir::toNativeSeparators(FFileName);
    QDir().mkpath(QFileInfo(FFileName).absolutePath());
    // No direct-write fallback: the old settings must survive a write that fails half-way.
    QSaveFile file(FFileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EFileError(QStringLiteral("无法创建配置文件“%1”：%2").arg(shownName, file.errorString()));
    if (file.write(bytes) != bytes.size())
        throw EFileError(QStringLiteral("无法写入配置文件“%1”：%2").arg(shownName, file.errorString()));
    if (!file.commit())
        throw EFileError(QStringLiteral("无法保存配置文件“%1”：%2").arg(shownName, file.errorString()));
}
