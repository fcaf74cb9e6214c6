/*
 * Assembles the file-dialog filter strings from SubtitleFormats::All(). Each format becomes
 * "Caption|*.ext;*.ext", and the entries are joined with "|". Each public getter builds its string
 * once into a function-local static QByteArray. The pointer it returns therefore stays valid for
 * the rest of the program's run.
 */
#include "app/dialogs/SubtitleFileFilters.h"

#include "formats/SubtitleFormat.h"

#include <QByteArray>
#include <QStringList>

namespace {

QString Entry(const TSubtitleFormatInfo &info)
{
    QStringList patterns;
    for (const QString &extension : info.Extensions)
        patterns << QStringLiteral("*.") + extension;
    return info.Caption + u'|' + patterns.join(u';');
}

QByteArray Build(bool all, bool scripts, const QString &first)
{
    QStringList entries;
    if (!first.isEmpty())
        entries << first;
    QStringList every;
    // `every` gathers every format's patterns before the skips below, so the "all supported" entry
    // lists every format even when that format's own entry is left out.
    for (const TSubtitleFormatInfo &info : SubtitleFormats::All()) {
        for (const QString &extension : info.Extensions)
            every << QStringLiteral("*.") + extension;
        // With a fixed first entry, SRT is already at the top, so its generated entry is dropped.
        // Ssa is dropped when `scripts` is off, or when the first entry already names *.ssa.
        if (info.Format == TSubtitleFormat::Srt && !first.isEmpty())
            continue;
        if (info.Format == TSubtitleFormat::Ssa && !scripts)
            continue;
        if (info.Format == TSubtitleFormat::Ssa && !first.isEmpty() && first.contains(QStringLiteral("*.ssa")))
            continue;
        entries << Entry(info);
    }
    if (all) {
        // Prepended, so "all supported" comes before the fixed first entry; "all files" always
        // goes last.
        entries.prepend(QStringLiteral(QT_TRANSLATE_NOOP("FileTypes", "所有支持的字幕")) + u'|' + every.join(u';'));
        entries << QStringLiteral(QT_TRANSLATE_NOOP("FileTypes", "所有文件")) + QStringLiteral("|*.*");
    }
    return entries.join(u'|').toUtf8();
}

} // namespace

namespace SubtitleFileFilters {

const char *Open()
{
    static const QByteArray filter = Build(true, true, QString());
    return filter.constData();
}

const char *Save()
{
    static const QByteArray filter = Build(false, false, QStringLiteral(QT_TRANSLATE_NOOP("FileTypes", "SRT字幕")) + QStringLiteral("|*.srt"));
    return filter.constData();
}

const char *Export()
{
    static const QByteArray filter = Build(false, false, QStringLiteral(QT_TRANSLATE_NOOP("FileTypes", "SRT字幕")) + QStringLiteral("|*.srt|") + QStringLiteral(QT_TRANSLATE_NOOP("FileTypes", "SSA字幕")) + QStringLiteral("|*.ssa"));
    return filter.constData();
}

} // namespace SubtitleFileFilters
