/*
 * Reads and writes JSON subtitles whose "body" array holds the cues. Read scans the text with
 * TJsonReader and hands the array to ReadBody, which gives each item to ReadItem; the cue's time
 * goes from seconds to milliseconds and its lines from LF to CR LF. Members the table has no place
 * for are kept as JSON text: the file's own in FRoot, and each item's with its cue in FKept. Write
 * lets Qt's writer lay out the file's object with a mark where the body goes, then puts the items
 * in the mark's place. Items with kept members are also laid out by Qt's writer.
 */
#include "formats/BccSubTitleData.h"

#include "core/Errors.h"
#include "formats/FormatTimes.h"
#include "formats/JsonText.h"

#include <QJsonDocument>

#include <cmath>
#include <QCoreApplication>

namespace {

const QString BodyKey = QStringLiteral("body");
// Stands for the body while the rest of the file's object is written by Qt's JSON writer.
const QString BodyMark = QStringLiteral("\"@cuemill-body@\"");

// One more member of an object's text whose other members are written already.
void AppendMember(QString &members, QStringView key, QStringView value)
{
    // A comma goes only between members, never before the first.
    if (!members.isEmpty())
        members += u',';
    AppendJsonString(members, key);
    members.append(u':').append(value);
}

qint64 Milliseconds(double seconds, bool isNumber)
{
    // -1 stands for a missing or unusable time, and ReadItem drops the item over it. The upper
    // bound keeps seconds * 1000 well inside qint64; 2.5 gives 2500.
    if (!isNumber || !std::isfinite(seconds) || seconds < 0 || seconds > 3.6e8)
        return -1;
    return qint64(std::llround(seconds * 1000));
}

// Seconds with as many decimals as the milliseconds need, as the JSON writer writes a double.
void AppendSeconds(QString &out, qint64 ms)
{
    FormatTimes::AppendNumber(out, ms / 1000);
    // Trailing zeros of the fraction are dropped and `digits` counts the ones left: 1500 gives
    // "1", then fraction 500 becomes 5 with 1 digit, so "1.5"; 2000 gives just "2".
    qint64 fraction = ms % 1000;
    if (fraction == 0)
        return;
    int digits = 3;
    while (fraction % 10 == 0) {
        fraction /= 10;
        --digits;
    }
    out += u'.';
    FormatTimes::AppendNumber(out, fraction, digits);
}

// The table's lines (CR LF) as the file's (LF), and back.
QString FileLines(const QString &text)
{
    // Text without a CR is returned as it is, with no copy made.
    return text.contains(u'\r') ? QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) : text;
}

QString TableLines(QString text)
{
    if (!text.contains(u'\n'))
        return text;
    // CR LF is first made LF, so that turning every LF into CR LF cannot leave CR CR LF behind.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text.replace(u'\n', QStringLiteral("\r\n"));
}

} // namespace

TTextEncoding TBccSubTitleData::WriteEncoding(const TTextEncoding &wanted) const
{
    // A non-Unicode encoding that was asked for is replaced by UTF-8.
    return wanted.IsUnicode() ? wanted : TTextEncoding(TTextEncoding::Utf8);
}

// The file is read by hand rather than through QJsonDocument, which builds and copies a
// document object of every subtitle; what the program does not use is only checked and kept
// as text.
std::vector<TCue> TBccSubTitleData::Read(QStringView text)
{
    // Leftovers of an earlier read are cleared before anything is parsed.
    FRoot = QJsonObject();
    FItemKeys = false;
    std::vector<TCue> cues;
    cues.reserve(CueCountHint(text));
    TJsonReader json(text);
    if (json.Peek() != u'{') {
        json.SkipValue();
        json.ExpectEnd();
        throw EFormatError(QCoreApplication::translate("TBccSubTitleData", "第 1 行：不是含有“body”数组的 JSON 字幕。"));
    }
    json.Expect(u'{');
    QString others;   // the other members of the file's object, as JSON text
    QString keyText;
    bool body = false;
    if (!json.Take(u'}')) {
        do {
            const QStringView key = json.StringView(keyText);
            json.Expect(u':');
            // A later "body" array replaces an earlier one, so its cues and kept items start over.
            if (key == BodyKey && json.Peek() == u'[') {
                cues.clear();
                FKept.Clear();
                ReadBody(json, cues);
                body = true;
                continue;
            }
            const QStringView value = json.SkipValue();
            // A "body" that is not an array cancels any array before it and is kept with the other
            // members.
            if (key == BodyKey)
                body = false;
            AppendMember(others, key, value);
        } while (json.Take(u','));
        json.Expect(u'}');
    }
    json.ExpectEnd();
    if (!body)
        throw EFormatError(QCoreApplication::translate("TBccSubTitleData", "第 1 行：不是含有“body”数组的 JSON 字幕。"));
    if (!others.isEmpty())
        FRoot = QJsonDocument::fromJson((u'{' + others + u'}').toUtf8()).object();
    return cues;
}

void TBccSubTitleData::ReadBody(TJsonReader &json, std::vector<TCue> &cues)
{
    json.Expect(u'[');
    if (json.Take(u']'))
        return;
    int index = 0;
    do {
        ++index;
        // `index` counts every item, skipped ones too, so a message names the item's 1-based place
        // in the array.
        if (json.Peek() != u'{') {
            json.SkipValue();
            ProblemAt(QCoreApplication::translate("TBccSubTitleData", "第 %1 条字幕").arg(index), QCoreApplication::translate("TBccSubTitleData", "缺少“from”“to”或“content”"));
            continue;
        }
        ReadItem(json, index, cues);
    } while (json.Take(u','));
    json.Expect(u']');
}

void TBccSubTitleData::ReadItem(TJsonReader &json, int index, std::vector<TCue> &cues)
{
    json.Expect(u'{');
    qint64 from = -1;
    qint64 to = -1;
    QString content;
    bool hasContent = false;
    QString others;
    QString keyText;
    if (!json.Take(u'}')) {
        do {
            const QStringView key = json.StringView(keyText);
            json.Expect(u':');
            if (key == u"from" || key == u"to") {
                const bool number = json.AtNumber();
                // A value that is not a number is skipped and yields -1, as if the key were
                // missing; a repeated key keeps its last value.
                const qint64 ms = Milliseconds(number ? json.Number() : (json.SkipValue(), 0.0), number);
                (key == u"from" ? from : to) = ms;
            } else if (key == u"content") {
                hasContent = json.Peek() == u'"';
                content = hasContent ? json.String() : (json.SkipValue(), QString());
            } else {
                const QStringView value = json.SkipValue();
                AppendMember(others, key, value);
            }
        } while (json.Take(u','));
        json.Expect(u'}');
    }
    // An item without valid "from" and "to" and a string "content" is reported and leaves no cue.
    if (from < 0 || to < 0 || !hasContent) {
        ProblemAt(QCoreApplication::translate("TBccSubTitleData", "第 %1 条字幕").arg(index), QCoreApplication::translate("TBccSubTitleData", "缺少“from”“to”或“content”"));
        return;
    }
    TKeptCue kept;
    // Settings holds the item's other members as the text of a JSON object, written back by
    // AppendKeptItem.
    kept.Cue = {from, to, TableLines(std::move(content))};
    if (!others.isEmpty()) {
        kept.Settings = u'{' + others + u'}';
        FItemKeys = true;
    }
    cues.push_back(kept.Cue);
    FKept.Add(std::move(kept));
}

QString TBccSubTitleData::Write(const std::vector<TCue> &cues)
{
    QString out;
    out.reserve(SizeHint(cues, 100) + 256);
    // The file's own keys come out sorted and indented by Qt's writer; the body, written here,
    // takes the place of its mark.
    QJsonObject root = FRoot;
    // The mark is inserted without its quotes, so the writer quotes it and the text BodyMark can
    // be found in the output.
    root.insert(BodyKey, BodyMark.mid(1, BodyMark.size() - 2));
    const QString head = QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented));
    // The indented writer puts every top-level key on its own line, four spaces in. Whatever
    // follows the mark (a comma before later keys, or the closing brace) stays in the head's tail
    // and comes after the body.
    const qsizetype mark = head.indexOf(QStringLiteral("\n    \"body\": ") + BodyMark);
    const qsizetype markEnd = mark + QStringLiteral("\n    \"body\": ").size() + BodyMark.size();
    out += QStringView(head).first(mark);
    out += u"\n    \"body\": [";
    for (size_t i = 0; i < cues.size(); ++i) {
        out += i == 0 ? QStringView(u"\n") : QStringView(u",\n");
        // Match finds the item this cue was read from, if any, so that its other members are
        // written with it.
        const TKeptCue *kept = FKept.Match(cues[i]);
        if (kept && !kept->Settings.isEmpty())
            AppendKeptItem(out, cues[i], kept->Settings);
        else
            AppendItem(out, cues[i]);
    }
    out += cues.empty() ? QStringView(u"\n    ]") : QStringView(u"\n    ]");
    out += QStringView(head).sliced(markEnd);
    return out;
}

void TBccSubTitleData::AppendItem(QString &out, const TCue &cue)
{
    out += u"        {\n            \"content\": ";
    AppendJsonString(out, FileLines(cue.Text));
    out += u",\n            \"from\": ";
    AppendSeconds(out, cue.From);
    out += u",\n            \"to\": ";
    AppendSeconds(out, cue.To);
    out += u"\n        }";
}

// A subtitle with keys of its own: written by Qt's writer, whose order of keys and layout
// the other subtitles follow.
void TBccSubTitleData::AppendKeptItem(QString &out, const TCue &cue, const QString &settings)
{
    QJsonObject item = QJsonDocument::fromJson(settings.toUtf8()).object();
    // Times go back to seconds as doubles, and the writer decides how many decimals they get.
    item.insert(QStringLiteral("from"), double(cue.From) / 1000);
    item.insert(QStringLiteral("to"), double(cue.To) / 1000);
    item.insert(QStringLiteral("content"), FileLines(cue.Text));
    // trimmed drops the writer's final newline, and each line gets eight spaces so the item sits
    // inside the body array.
    const QString written = QString::fromUtf8(QJsonDocument(item).toJson(QJsonDocument::Indented)).trimmed();
    bool first = true;
    for (QStringView line : QStringView(written).tokenize(u'\n')) {
        if (!first)
            out += u'\n';
        first = false;
        out.append(u"        ").append(line);
    }
}

QStringList TBccSubTitleData::Drops(const std::vector<TCue> &cues) const

{
    // The warning appears only when some cue holds style tags, with their count.
    const int tagged = CountWithTags(cues);
    return tagged == 0 ? QStringList()
                       : QStringList{QCoreApplication::translate("TBccSubTitleData", "%1 条字幕中的样式标记（JSON 字幕只有纯文本，标记将作为文字写出）").arg(tagged)};
}

QStringList TBccSubTitleData::KeptBeyondTable() const
{
    QStringList kept;
    // Each kind of kept data is named only when some was read.
    if (!FRoot.isEmpty())
        kept << QCoreApplication::translate("TBccSubTitleData", "JSON 字幕文件的其他键（字体、颜色等）");
    if (FItemKeys)
        kept << QCoreApplication::translate("TBccSubTitleData", "JSON 字幕中每条字幕的其他键（如 location）");
    return kept;
}
