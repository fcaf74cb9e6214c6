/*
 * Maps each encoding form to its Qt codec name, byte order mark, code unit width, decoder and
 * user-facing caption. A process-wide default code page stands behind every None or Legacy
 * encoding that names no code page of its own, and it is read at each call, so changing it changes
 * what such encodings mean from then on. EncodingChoices builds the list offered to the user from
 * the Unicode forms and the captioned code pages the system can convert.
 */
#include "formats/TextEncoding.h"

#include "core/Errors.h"

#include <QStringEncoder>
#include <QCoreApplication>

namespace {

using Flag = QStringConverter::Flag;

// A function-local static, made on first use and handed out by reference so SetLegacyCodePage can
// replace it; the default is GB18030.
QByteArray &LegacyName()
{
    static QByteArray name("GB18030");
    return name;
}

// Pairs a codec name with an untranslated caption; QT_TRANSLATE_NOOP only marks the caption for
// extraction, and it is translated when it is looked up.
struct TCodePageCaption {
    const char *Name;
    const char *Caption;
};

// The captions name the script or region first, as users look for "繁体中文" rather than "Big5".
constexpr TCodePageCaption CodePageCaptions[] = {
    {"GB18030", QT_TRANSLATE_NOOP("TTextEncoding", "简体中文（GB18030）")},
    {"Big5", QT_TRANSLATE_NOOP("TTextEncoding", "繁体中文（Big5）")},
    {"Big5-HKSCS", QT_TRANSLATE_NOOP("TTextEncoding", "繁体中文（Big5-HKSCS）")},
    {"Shift_JIS", QT_TRANSLATE_NOOP("TTextEncoding", "日文（Shift-JIS）")},
    {"EUC-JP", QT_TRANSLATE_NOOP("TTextEncoding", "日文（EUC-JP）")},
    {"EUC-KR", QT_TRANSLATE_NOOP("TTextEncoding", "韩文（EUC-KR）")},
    {"windows-1250", QT_TRANSLATE_NOOP("TTextEncoding", "中欧（Windows-1250）")},
    {"windows-1251", QT_TRANSLATE_NOOP("TTextEncoding", "西里尔文（Windows-1251）")},
    {"windows-1252", QT_TRANSLATE_NOOP("TTextEncoding", "西欧（Windows-1252）")},
    {"windows-1253", QT_TRANSLATE_NOOP("TTextEncoding", "希腊文（Windows-1253）")},
    {"windows-1254", QT_TRANSLATE_NOOP("TTextEncoding", "土耳其文（Windows-1254）")},
    {"windows-1255", QT_TRANSLATE_NOOP("TTextEncoding", "希伯来文（Windows-1255）")},
    {"windows-1256", QT_TRANSLATE_NOOP("TTextEncoding", "阿拉伯文（Windows-1256）")},
    {"windows-1257", QT_TRANSLATE_NOOP("TTextEncoding", "波罗的海文（Windows-1257）")},
    {"windows-1258", QT_TRANSLATE_NOOP("TTextEncoding", "越南文（Windows-1258）")},
    {"windows-874", QT_TRANSLATE_NOOP("TTextEncoding", "泰文（Windows-874）")},
    {"ISO-8859-1", QT_TRANSLATE_NOOP("TTextEncoding", "西欧（ISO-8859-1）")},
    {"ISO-8859-2", QT_TRANSLATE_NOOP("TTextEncoding", "中欧（ISO-8859-2）")},
    {"ISO-8859-3", QT_TRANSLATE_NOOP("TTextEncoding", "南欧（ISO-8859-3）")},
    {"ISO-8859-4", QT_TRANSLATE_NOOP("TTextEncoding", "北欧（ISO-8859-4）")},
    {"ISO-8859-5", QT_TRANSLATE_NOOP("TTextEncoding", "西里尔文（ISO-8859-5）")},
    {"ISO-8859-6", QT_TRANSLATE_NOOP("TTextEncoding", "阿拉伯文（ISO-8859-6）")},
    {"ISO-8859-7", QT_TRANSLATE_NOOP("TTextEncoding", "希腊文（ISO-8859-7）")},
    {"ISO-8859-8", QT_TRANSLATE_NOOP("TTextEncoding", "希伯来文（ISO-8859-8）")},
    {"ISO-8859-9", QT_TRANSLATE_NOOP("TTextEncoding", "土耳其文（ISO-8859-9）")},
    {"ISO-8859-10", QT_TRANSLATE_NOOP("TTextEncoding", "北欧（ISO-8859-10）")},
    {"ISO-8859-11", QT_TRANSLATE_NOOP("TTextEncoding", "泰文（ISO-8859-11）")},
    {"ISO-8859-13", QT_TRANSLATE_NOOP("TTextEncoding", "波罗的海文（ISO-8859-13）")},
    {"ISO-8859-14", QT_TRANSLATE_NOOP("TTextEncoding", "凯尔特文（ISO-8859-14）")},
    {"ISO-8859-15", QT_TRANSLATE_NOOP("TTextEncoding", "西欧（ISO-8859-15）")},
    {"ISO-8859-16", QT_TRANSLATE_NOOP("TTextEncoding", "东南欧（ISO-8859-16）")},
    {"KOI8-R", QT_TRANSLATE_NOOP("TTextEncoding", "西里尔文（KOI8-R）")},
    {"KOI8-U", QT_TRANSLATE_NOOP("TTextEncoding", "西里尔文（KOI8-U）")},
};

// Only the mark-bearing UTF-8 name needs translating; the other names are standard and stay as
// they are.
QString UnicodeName(TTextEncoding::TForm form)
{
    switch (form) {
    case TTextEncoding::Utf8: return QStringLiteral("UTF-8");
    case TTextEncoding::Utf8Bom: return QCoreApplication::translate("TTextEncoding", "UTF-8（带 BOM）");
    case TTextEncoding::Utf16LE: return QStringLiteral("UTF-16LE");
    case TTextEncoding::Utf16BE: return QStringLiteral("UTF-16BE");
    case TTextEncoding::Utf32LE: return QStringLiteral("UTF-32LE");
    case TTextEncoding::Utf32BE: return QStringLiteral("UTF-32BE");
    case TTextEncoding::None:
    case TTextEncoding::Legacy: break;
    }
    return QString();
}

} // namespace

// Both UTF-8 forms share one codec, since the mark is handled apart from decoding. For example, a
// Legacy encoding without a code page gives "Big5" once SetLegacyCodePage("Big5") has run.
QByteArray TTextEncoding::CodecName() const
{
    switch (FForm) {
    case Utf8:
    case Utf8Bom: return QByteArrayLiteral("UTF-8");
    case Utf16LE: return QByteArrayLiteral("UTF-16LE");
    case Utf16BE: return QByteArrayLiteral("UTF-16BE");
    case Utf32LE: return QByteArrayLiteral("UTF-32LE");
    case Utf32BE: return QByteArrayLiteral("UTF-32BE");
    case None:
    case Legacy: break;
    }
    return FCodePage.isEmpty() ? LegacyName() : FCodePage;
}

// The UTF-32LE mark begins with the two bytes of the UTF-16LE mark, so a reader matching marks
// must try the four-byte one first or take a UTF-32LE file for UTF-16LE.
QByteArrayView TTextEncoding::ByteOrderMark() const
{
    switch (FForm) {
    case Utf8Bom: return QByteArrayView("\xEF\xBB\xBF", 3);
    case Utf16LE: return QByteArrayView("\xFF\xFE", 2);
    case Utf16BE: return QByteArrayView("\xFE\xFF", 2);
    case Utf32LE: return QByteArrayView("\xFF\xFE\x00\x00", 4);
    case Utf32BE: return QByteArrayView("\x00\x00\xFE\xFF", 4);
    case None:
    case Legacy:
    case Utf8: break;
    }
    return {};
}

// Bytes per code unit, not per character: multi-byte code pages still count as 1 here, and
// TTextEncoder tests for 4 to recognise UTF-32.
int TTextEncoding::UnitWidth() const
{
    switch (FForm) {
    case Utf16LE:
    case Utf16BE: return 2;
    case Utf32LE:
    case Utf32BE: return 4;
    case None:
    case Legacy:
    case Utf8:
    case Utf8Bom: break;
    }
    return 1;
}

QStringDecoder TTextEncoding::Decoder() const
{
    // ConvertInitialBom: the file's own mark is taken off before decoding, so a second one
    // behind it is text and stays.
    constexpr auto flags = Flag::Stateless | Flag::ConvertInitialBom;
    // Stateless, so an incomplete sequence at the end of the bytes counts as an error instead of
    // being held back for input that never comes.
    switch (FForm) {
    case Utf8:
    case Utf8Bom: return QStringDecoder(QStringConverter::Utf8, flags);
    case Utf16LE: return QStringDecoder(QStringConverter::Utf16LE, flags);
    case Utf16BE: return QStringDecoder(QStringConverter::Utf16BE, flags);
    case Utf32LE: return QStringDecoder(QStringConverter::Utf32LE, flags);
    case Utf32BE: return QStringDecoder(QStringConverter::Utf32BE, flags);
    case None:
    case Legacy: break;
    }
    return QStringDecoder(CodecName().constData(), flags);
}

// Looks up the caption case-insensitively, so "big5" finds the Big5 entry; a code page missing
// from the table is shown by its raw codec name.
QString TTextEncoding::DisplayName() const
{
    if (IsUnicode())
        return UnicodeName(FForm);
    const QByteArray name = CodecName();
    for (const TCodePageCaption &entry : CodePageCaptions)
        if (name.compare(entry.Name, Qt::CaseInsensitive) == 0)
            return QCoreApplication::translate("TTextEncoding", entry.Caption);
    return QString::fromLatin1(name);
}

// Legacy encodings compare by resolved codec name, so one without a code page equals one naming
// the current default; any other two of the same form are equal whatever code page they hold.
bool TTextEncoding::operator==(const TTextEncoding &other) const
{
    if (FForm != other.FForm)
        return false;
    return FForm != Legacy || CodecName().compare(other.CodecName(), Qt::CaseInsensitive) == 0;
}

QByteArray TTextEncoding::LegacyCodePage()
{
    return LegacyName();
}

// Checks before storing, so when EEncodingError is thrown the previous default stays in force.
void TTextEncoding::SetLegacyCodePage(const QByteArray &name)
{
    if (!IsKnownCodePage(name))
        throw EEncodingError(QCoreApplication::translate("TTextEncoding", "不支持的编码“%1”").arg(QString::fromLatin1(name)));
    LegacyName() = name;
}

// Both directions must work, as a file is read and written in the same code page; an empty name is
// rejected before Qt is asked.
bool TTextEncoding::IsKnownCodePage(const QByteArray &name)
{
    return !name.isEmpty() && QStringEncoder(name.constData()).isValid() && QStringDecoder(name.constData()).isValid();
}

// Unicode forms come first in a fixed order, then the captioned code pages in table order.
QList<TEncodingChoice> EncodingChoices()
{
    // Which code pages the system converts is found once; the captions follow the language.
    static const QList<TTextEncoding> encodings = [] {
        QList<TTextEncoding> list;
        for (TTextEncoding::TForm form : {TTextEncoding::Utf8, TTextEncoding::Utf8Bom, TTextEncoding::Utf16LE,
                                          TTextEncoding::Utf16BE, TTextEncoding::Utf32LE, TTextEncoding::Utf32BE})
            list.append(form);
        // Code pages this system's converters lack are left out, so the list can differ from one
        // system to another.
        for (const TCodePageCaption &entry : CodePageCaptions)
            if (TTextEncoding::IsKnownCodePage(entry.Name))
                list.append(TTextEncoding::CodePage(entry.Name));
        return list;
    }();
    QList<TEncodingChoice> choices;
    // Captions are translated on each call, so a change of language shows in the next list;
    // Unicode entries are wrapped, for example "Unicode（UTF-8）".
    for (const TTextEncoding &encoding : encodings) {
        const QString name = encoding.DisplayName();
        choices.append({encoding, encoding.IsUnicode() ? QCoreApplication::translate("TTextEncoding", "Unicode（%1）").arg(name) : name});
    }
    return choices;
}
