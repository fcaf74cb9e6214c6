#include "formats/BccSubTitleData.h"

#include "core/Errors.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <cmath>
#include <QCoreApplication>

namespace {

qint64 Milliseconds(const QJsonValue &seconds)
{
    if (!seconds.isDouble() || !std::isfinite(seconds.toDouble()) || seconds.toDouble() < 0
        || seconds.toDouble() > 3.6e8)
        return -1;
    return qint64(std::llround(seconds.toDouble() * 1000));
}

} // namespace

TTextEncoding TBccSubTitleData::WriteEncoding(const TTextEncoding &wanted) const
{
    return wanted.IsUnicode() ? wanted : TTextEncoding(TTextEncoding::Utf8);
}

std::vector<TCue> TBccSubTitleData::Read(QStringView text)
{
    FRoot = QJsonObject();
    FItemKeys = false;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        // The offset counts UTF-8 bytes; the line is near enough for the user to look.
        const QByteArray utf8 = text.toUtf8();
        const int line = int(utf8.first(std::clamp<qsizetype>(error.offset, 0, utf8.size())).count('\n')) + 1;
        throw EFormatError(QCoreApplication::translate("TBccSubTitleData", "第 %1 行：JSON 无法读出（%2）。").arg(line).arg(error.errorString()));
    }
    if (!document.isObject() || !document.object().value(QStringLiteral("body")).isArray())
        throw EFormatError(QCoreApplication::translate("TBccSubTitleData", "第 1 行：不是含有“body”数组的 JSON 字幕。"));
    FRoot = document.object();
    const QJsonArray body = FRoot.take(QStringLiteral("body")).toArray();
    std::vector<TCue> cues;
    cues.reserve(size_t(body.size()));
    for (qsizetype i = 0; i < body.size(); ++i) {
        QJsonObject item = body[i].toObject();
        const qint64 from = Milliseconds(item.take(QStringLiteral("from")));
        const qint64 to = Milliseconds(item.take(QStringLiteral("to")));
        const QJsonValue content = item.take(QStringLiteral("content"));
        if (from < 0 || to < 0 || !content.isString()) {
            ProblemAt(QCoreApplication::translate("TBccSubTitleData", "第 %1 条字幕").arg(i + 1), QCoreApplication::translate("TBccSubTitleData", "缺少“from”“to”或“content”"));
            continue;
        }
        TKeptCue kept;
        QString lines = content.toString();
        lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        lines.replace(u'\n', QStringLiteral("\r\n"));
        kept.Cue = {from, to, lines};
        if (!item.isEmpty()) {
            kept.Settings = QString::fromUtf8(QJsonDocument(item).toJson(QJsonDocument::Compact));
            FItemKeys = true;
        }
        cues.push_back(kept.Cue);
        FKept.Add(std::move(kept));
    }
    return cues;
}

QString TBccSubTitleData::Write(const std::vector<TCue> &cues)
{
    QJsonArray body;
    for (const TCue &cue : cues) {
        QJsonObject item;
        if (const TKeptCue *kept = FKept.Match(cue); kept && !kept->Settings.isEmpty())
            item = QJsonDocument::fromJson(kept->Settings.toUtf8()).object();
        item.insert(QStringLiteral("from"), double(cue.From) / 1000);
        item.insert(QStringLiteral("to"), double(cue.To) / 1000);
        QString content = cue.Text;
        content.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        item.insert(QStringLiteral("content"), content);
        body.append(item);
    }
    QJsonObject root = FRoot;
    root.insert(QStringLiteral("body"), body);
    return QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented));
}

QStringList TBccSubTitleData::Drops(const std::vector<TCue> &cues) const
{
    const int tagged = CountWithTags(cues);
    return tagged == 0 ? QStringList()
                       : QStringList{QCoreApplication::translate("TBccSubTitleData", "%1 条字幕中的样式标记（JSON 字幕只有纯文本，标记将作为文字写出）").arg(tagged)};
}

QStringList TBccSubTitleData::KeptBeyondTable() const
{
    QStringList kept;
    if (!FRoot.isEmpty())
        kept << QCoreApplication::translate("TBccSubTitleData", "JSON 字幕文件的其他键（字体、颜色等）");
    if (FItemKeys)
        kept << QCoreApplication::translate("TBccSubTitleData", "JSON 字幕中每条字幕的其他键（如 location）");
    return kept;
}
