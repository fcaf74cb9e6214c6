/*
 * Reads the arguments after the program name into a TCliOptions and builds the help text. Parse
 * takes the command word first, then walks the rest left to right: flags, file names and options
 * with one value each. It stops at the first problem with Error set, or at a help request. After
 * the loop it requires files and enforces convert's output rules, taking the format from -o's
 * extension when --to is absent. Option values are accepted for any command, and the last repeat
 * of an option wins.
 */
#include "cli/CliOptions.h"

#include "formats/FormatTimes.h"
#include <QCoreApplication>

namespace {

// ±[h:]mm:ss[.mmm], or seconds with a fraction ("-1.5"); nothing when it is neither.
std::optional<qint64> ShiftOf(QString text)
{
    // Only one leading sign is stripped: "--1" leaves "-1", which is rejected as a negative number
    // below.
    qint64 sign = 1;
    if (text.startsWith(u'-') || text.startsWith(u'+')) {
        sign = text.startsWith(u'-') ? -1 : 1;
        text.remove(0, 1);
    }
    if (text.contains(u':')) {
        // A negative result from ParseClock means the text could not be read.
        const qint64 ms = FormatTimes::ParseClock(text);
        return ms < 0 ? std::nullopt : std::optional<qint64>(sign * ms);
    }
    bool ok = false;
    const double seconds = text.toDouble(&ok);
    // Anything beyond 3.6e6 seconds (1000 hours) is refused.
    if (!ok || seconds < 0 || seconds > 3.6e6)
        return std::nullopt;
    // Rounds half up: "1.5" gives 1500, and "0.0004" gives 0.
    return sign * qint64(seconds * 1000 + 0.5);
}

std::optional<TTextEncoding> EncodingOf(const QString &name)
{
    // Case, '-' and '_' are ignored, so "UTF-8", "utf_8" and "Utf8" all match "utf8", and plain
    // "utf16" means little-endian.
    const QString lower = name.toLower().remove(u'-').remove(u'_');
    if (lower == u"utf8")
        return TTextEncoding(TTextEncoding::Utf8);
    if (lower == u"utf8bom")
        return TTextEncoding(TTextEncoding::Utf8Bom);
    if (lower == u"utf16" || lower == u"utf16le")
        return TTextEncoding(TTextEncoding::Utf16LE);
    if (lower == u"utf16be")
        return TTextEncoding(TTextEncoding::Utf16BE);
    // Any other name is tried as a code page, spelled as it was given rather than lowered.
    if (TTextEncoding::IsKnownCodePage(name.toLatin1()))
        return TTextEncoding::CodePage(name.toLatin1());
    return std::nullopt;
}

bool IntOf(const QString &text, int &value)
{
    bool ok = false;
    value = text.toInt(&ok);
    // Unreadable and negative numbers fail, while 0 passes; the help text says 0 turns that check
    // off.
    return ok && value >= 0;
}

} // namespace

TCliOptions TCliOptions::Parse(const QStringList &arguments)
{
    TCliOptions options;
    // With no arguments, or with a help word in place of the command, help is shown.
    if (arguments.isEmpty() || arguments[0] == u"--help" || arguments[0] == u"-h" || arguments[0] == u"help") {
        options.Command = TCommand::Help;
        return options;
    }
    const QString command = arguments[0];
    if (command == u"convert")
        options.Command = TCommand::Convert;
    else if (command == u"check")
        options.Command = TCommand::Check;
    else if (command == u"info")
        options.Command = TCommand::Info;
    else {
        options.Error = QCoreApplication::translate("TCliOptions", "未知的命令“%1”（可用：convert、check、info；--help 查看说明）").arg(command);
        return options;
    }
    // The lambda returns a copy of options carrying the message, so each failure ends Parse with
    // that Error.
    const auto fail = [&](const QString &message) {
        options.Error = message;
        return options;
    };
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        // A help flag anywhere after the command wins over everything read so far.
        if (arg == u"--help" || arg == u"-h") {
            options.Command = TCommand::Help;
            return options;
        }
        if (arg == u"--force") {
            options.Force = true;
            continue;
        }
        // A lone "-" counts as a file name.
        if (!arg.startsWith(u'-') || arg == u"-") {
            options.Files << arg;
            continue;
        }
        // After "--", every remaining argument is a file, even one that starts with '-'.
        if (arg == u"--") {
            options.Files << arguments.mid(i + 1);
            break;
        }
        // Every other option consumes the next argument as its value, even one starting with '-',
        // so "--shift -1.5" works.
        if (i + 1 >= arguments.size())
            return fail(QCoreApplication::translate("TCliOptions", "选项 %1 缺少值").arg(arg));
        const QString value = arguments[++i];
        int number = 0;
        if (arg == u"--to") {
            options.To = SubtitleFormats::ByName(value);
            if (!options.To)
                return fail(QCoreApplication::translate("TCliOptions", "未知的格式“%1”").arg(value));
        } else if (arg == u"--encoding") {
            options.Encoding = EncodingOf(value);
            if (!options.Encoding)
                return fail(QCoreApplication::translate("TCliOptions", "未知的编码“%1”").arg(value));
        } else if (arg == u"--shift") {
            const std::optional<qint64> shift = ShiftOf(value);
            if (!shift)
                return fail(QCoreApplication::translate("TCliOptions", "无法读出平移时间“%1”（例如 +1.5、-0:02.000）").arg(value));
            options.ShiftMs = *shift;
        } else if (arg == u"--fps") {
            bool ok = false;
            options.Fps = value.toDouble(&ok);
            // The frame rate must lie strictly between 0 and 1000.
            if (!ok || options.Fps <= 0 || options.Fps >= 1000)
                return fail(QCoreApplication::translate("TCliOptions", "无法读出帧率“%1”").arg(value));
        } else if (arg == u"-o" || arg == u"--output") {
            options.Output = value;
        } else if (arg == u"--out-dir") {
            options.OutDir = value;
        } else if (arg == u"--min-duration" && IntOf(value, number)) {
            options.Limits.MinDurationMs = number;
        } else if (arg == u"--max-duration" && IntOf(value, number)) {
            options.Limits.MaxDurationMs = number;
        } else if (arg == u"--max-cps" && IntOf(value, number)) {
            options.Limits.MaxCpsFullWidth = number;
        } else if (arg == u"--max-cps-latin" && IntOf(value, number)) {
            options.Limits.MaxCpsHalfWidth = number;
        } else if (arg == u"--max-lines" && IntOf(value, number)) {
            options.Limits.MaxLines = number;
        } else if (arg == u"--max-line" && IntOf(value, number)) {
            options.Limits.MaxLineFullWidth = number;
        } else if (arg == u"--max-line-latin" && IntOf(value, number)) {
            options.Limits.MaxLineHalfWidth = number;
        } else {
            return fail(QCoreApplication::translate("TCliOptions", "无法使用选项 %1 %2").arg(arg, value));
        }
    }
    if (options.Files.isEmpty())
        return fail(QCoreApplication::translate("TCliOptions", "没有给出文件"));
    if (options.Command == TCommand::Convert) {
        if (!options.Output.isEmpty() && !options.OutDir.isEmpty())
            return fail(QCoreApplication::translate("TCliOptions", "-o 与 --out-dir 只能选一个"));
        if (!options.Output.isEmpty() && options.Files.size() > 1)
            return fail(QCoreApplication::translate("TCliOptions", "-o 只能用于一个文件；多个文件请用 --out-dir"));
        if (!options.To && options.Output.isEmpty())
            return fail(QCoreApplication::translate("TCliOptions", "需要用 --to 或 -o 指定目标格式"));
        // Without --to, the format comes from -o's extension, falling back to SRT when the
        // extension is not recognized.
        if (!options.To)
            options.To = SubtitleFormats::ByExtension(options.Output).value_or(TSubtitleFormat::Srt);
    }
    return options;
}

QString CliHelp()
{
    QStringList formats;
    // The formats line lists each format's Key.
    for (const TSubtitleFormatInfo &info : SubtitleFormats::All())
        formats << info.Key;
    return QCoreApplication::translate("CliHelp", "用法：cuemill-cli 命令 [选项] 文件...\n"
                   "\n"
                   "命令：\n"
                   "  convert [--to 格式] [--encoding 编码] [--shift ±时间] [--fps 帧率]\n"
                   "          [-o 文件 | --out-dir 目录] [--force] 文件...\n"
                   "      转换字幕格式。不给 -o 和 --out-dir 时写在原文件旁，扩展名换成目标格式的。\n"
                   "      --shift 平移所有字幕的时间，如 +1.5 或 -0:02.000。\n"
                   "      --fps 给没有帧率的 MicroDVD 文件指定帧率，也用于写出 MicroDVD。\n"
                   "      已有的文件不会被覆盖，除非给出 --force。\n"
                   "  check [限制...] 文件...\n"
                   "      按时间检查列出问题。限制：--min-duration 毫秒 --max-duration 毫秒\n"
                   "      --max-cps 字/秒 --max-cps-latin 字符/秒 --max-lines 行数\n"
                   "      --max-line 全角字数 --max-line-latin 半角字符数（0 关闭该项检查）\n"
                   "  info 文件...\n"
                   "      显示格式、编码、读取时的损失、字幕数和时间范围。\n"
                   "\n"
                   "格式：%1\n"
                   "\n"
                   "多个文件在所有处理器核上同时处理；运行超过一秒时在标准错误输出显示进度。\n"
                   "某个文件失败时报告原因并继续处理其余文件。\n"
                   "\n"
                   "退出码：0 全部完成；1 发现问题（检查出错误，或文件没有被完整读出）；2 有文件处理失败。\n")
            .arg(formats.join(QCoreApplication::translate("CliHelp", "、")));
}
