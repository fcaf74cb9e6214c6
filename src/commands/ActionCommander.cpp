/*
 * Keeps the lifecycle flags and the record of what reading the file lost, and carries out the file
 * commands common to every table kind. New and Open reset the flags, forget the reading and clear
 * history. Subclasses then report the reading through TakeReading and TakeFormatProblems, which
 * guard against overwrite whenever the reading is incomplete. Save checks that guard, while Save
 * As and a successful save forget the reading, since the disk then holds what was written.
 */
#include "commands/ActionCommander.h"

#include "formats/SubTitleFile.h"

#include <algorithm>
#include <QCoreApplication>

namespace {

bool HoldsText(const TLineList &lines)
{
    for (int i = 0; i < lines.Count(); ++i) {
        const QStringView line = lines.Line(i);
        // A line counts as text only with a character above code 32, so spaces and control
        // characters alone do not.
        if (std::any_of(line.begin(), line.end(), [](QChar c) { return c.unicode() > 32; }))
            return true;
    }
    return false;
}

// Gives the lines back the encoding they had, unless the scope's work succeeded.
class TEncodingKept {
public:
    explicit TEncodingKept(TTextLines &lines) : FLines(lines), FPrevious(lines.Encoding()) {}
    ~TEncodingKept()
    {
        // The previous encoding comes back when the scope is left without Done, for instance when
        // a save throws.
        if (!FDone)
            FLines.SetEncoding(FPrevious);
    }
    TEncodingKept(const TEncodingKept &) = delete;
    TEncodingKept &operator=(const TEncodingKept &) = delete;
    void Done() { FDone = true; }

private:
    TTextLines &FLines;
    TTextEncoding FPrevious;
    bool FDone = false;
};

} // namespace

QString TFileReading::Description() const
{
    QString text = Loss.Description(Encoding);
    if (NothingRead)
        text += QCoreApplication::translate("TFileReading", "文件中有文本，但没有读出任何字幕（也许它不是 SRT 字幕文件，或者编码不对）。");
    text += FormatProblems;
    return text;
}

TActionCommander::~TActionCommander() = default;

QString TActionCommander::FileName() const
{
    return SubFile()->FileName();
}

TTextEncoding TActionCommander::FileEncoding() const
{
    const TTextEncoding encoding = SubFile()->Data()->TextContent().Encoding();
    // Form None means no encoding has been set; the legacy code page is reported instead.
    return encoding.Form() == TTextEncoding::None ? TTextEncoding::CodePage(TTextEncoding::LegacyCodePage()) : encoding;
}

void TActionCommander::ExecuteNewFile()
{
    FIsNew = true;
    FIsModified = false;
    ForgetReading();
    ExecuteClearHistory();
    FIsHistorySaved = false;
}

void TActionCommander::ExecuteOpenFile(const QString &)
{
    FIsNew = false;
    FIsModified = false;
    ForgetReading();
    ExecuteClearHistory();
    FIsHistorySaved = false;
}

void TActionCommander::TakeReading(const TSubTitleFile &file)
{
    const TTextLines &lines = file.Data()->TextContent();
    FReading.Encoding = lines.Encoding();
    FReading.Loss = lines.ReadLoss();
    // An empty file is not flagged: this needs zero records and at least one line with text.
    FReading.NothingRead = file.Data()->SubTitle()->RecordCount() == 0 && HoldsText(lines);
    // The guard follows the whole reading, so a lossy reading or format problems reported later
    // both set it.
    FOverwriteGuarded = !FReading.IsComplete();
}

void TActionCommander::TakeFormatProblems(const QString &problems)
{
    FReading.FormatProblems = problems;
    FOverwriteGuarded = !FReading.IsComplete();
}

void TActionCommander::MarkSaved()
{
    FIsNew = false;
    FIsModified = false;
    ForgetReading();
}

void TActionCommander::ForgetReading()
{
    FReading = TFileReading();
    // Forgetting the reading also lifts the guard.
    FOverwriteGuarded = false;
}

void TActionCommander::CheckSaveAllowed() const
{
    // A new file is refused before the guard is looked at.
    if (FIsNew)
        throw EInvalidOperation(QCoreApplication::translate("TActionCommander", NewFileSaveMessage.toUtf8().constData()));
    if (FOverwriteGuarded)
        throw EInvalidOperation(QCoreApplication::translate("TActionCommander", GuardedSaveMessage.toUtf8().constData()));
}

void TActionCommander::ExecuteSaveFile()
{
    CheckSaveAllowed();
    SubFile()->SaveToFile();
    FIsModified = false;
    ForgetReading();
}

void TActionCommander::ExecuteSaveFileAs(const QString &saveFileName)
{
    // Save As does not check the guard, since it writes to a name the caller chose; if SaveToFile
    // throws, the flags stay unchanged.
    SubFile()->SaveToFile(saveFileName);
    FIsNew = false;
    FIsModified = false;
    ForgetReading();
}

void TActionCommander::ExecuteSaveFileAsEncoding(const QString &saveFileName, const TTextEncoding &encoding)
{
    TTextLines &lines = SubFile()->Data()->TextContent();
    TEncodingKept kept(lines);
    lines.SetEncoding(encoding);
    ExecuteSaveFileAs(saveFileName);
    // Done is reached only after the save returns, so the new encoding is kept only on success.
    kept.Done();
}

void TActionCommander::ExecuteAutoSave()
{
    if (CanAutoSave())
        ExecuteSaveFile();
}
