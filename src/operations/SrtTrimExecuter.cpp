#include "operations/SrtTrimExecuter.h"

namespace {

bool IsWhiteSpace(QChar c)
{
    return c.unicode() <= 0x20;
}

} // namespace

TSrtTrimExecuter::TSrtTrimExecuter(TSrtSubTitleDataTable *initSubTitle)
    : TSrtActionExecuter(initSubTitle),
      bufferSource(std::make_unique<TLineList>()),
      bufferDest(std::make_unique<TLineList>())
{
}

TSrtTrimExecuter::~TSrtTrimExecuter() = default;

void TSrtTrimExecuter::Trim()
{
    ChangeListedTexts(*FRecNos, [&](const QString &text) { return Trimmed(text); });
}

QString TSrtTrimExecuter::Trimmed(const QString &text)
{
    bufferSource->SetText(text);
    bufferDest->Clear();
    for (int i = 0; i < bufferSource->Count(); ++i) {
        const QStringView line = TrimmedLine(bufferSource->Line(i));
        if (!FTrimEmptyLine || !line.isEmpty())
            bufferDest->Append(line);
    }
    // The lines' text ends each line with a break, the last too; a subtitle's text ends
    // with its last line; a break after it would show, and save, as one more empty line.
    QString trimmed = bufferDest->Text();
    if (trimmed.endsWith(QStringLiteral("\r\n")))
        trimmed.chop(2);
    return trimmed;
}

QStringView TSrtTrimExecuter::TrimmedLine(QStringView line) const
{
    qsizetype begin = 0;
    qsizetype end = line.size();
    if (FTrimLeft)
        while (begin < end && IsWhiteSpace(line[begin]))
            ++begin;
    if (FTrimRight)
        while (end > begin && IsWhiteSpace(line[end - 1]))
            --end;
    return line.sliced(begin, end - begin);
}
