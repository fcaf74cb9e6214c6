#include "formats/SsaSubTitleData.h"

#include "core/SsaTimeManager.h"
#include "formats/SsaText.h"

namespace {

// The text with override blocks removed. Removing the first block and searching again
// from the start finds the next one after it: nothing before a removed block is a brace.
QString WithoutOverrideBlocks(const QString &text)
{
    qsizetype kept = 0;
    QString result;
    for (;;) {
        const qsizetype open = text.indexOf(u'{', kept);
        if (open < 0)
            break;
        const qsizetype close = text.indexOf(u'}', kept);
        if (close < open)
            break;   // no "}" at all, or one that comes before the first "{"
        if (result.isNull())
            result.reserve(text.size());
        result.append(QStringView(text).sliced(kept, open - kept));
        kept = close + 1;
    }
    if (kept == 0)
        return text;
    result.append(QStringView(text).sliced(kept));
    return result;
}

} // namespace

TSsaSubTitleData::TSsaSubTitleData() : FSections(std::make_unique<TSsaSectionCollection>()) {}

TSsaSubTitleData::~TSsaSubTitleData() = default;

TSubTitleDataTable *TSsaSubTitleData::SubTitle() const
{
    return FSections->EventsSection()->DialogueEvents();
}

std::unique_ptr<TTimeManager> TSsaSubTitleData::CreateTimeManager() const
{
    return std::make_unique<TSsaTimeManager>();
}

void TSsaSubTitleData::Clear()
{
    FSections->Clear();
    FTextContent.Clear();
}

void TSsaSubTitleData::ParseContent()
{
    FSections->ParseContent(FTextContent);
}

void TSsaSubTitleData::SerializeContent()
{
    FSections->SerializeContent();
    // Joined with CR LF and split again: a line holding a break becomes several lines.
    FTextContent.SetText(FSections->TextContent());
}

QString TSsaSubTitleData::getPureTextContent(const QString &ssaText)
{
    const QString text = WithoutOverrideBlocks(ssaText);
    const qsizetype first = SsaText::IndexOfEscape(text, u'n');
    return first < 0 ? text : SsaText::EscapesToLineBreaks(text, u'n', first);
}

QString TSsaSubTitleData::ToSsaContent(const QString &text)
{
    qsizetype breaks = 0;
    for (QChar c : text)
        breaks += c == u'\r' || c == u'\n' ? 1 : 0;
    if (breaks == 0)
        return text;
    // A lone CR or LF, as a text typed in the editor may hold, would break the event line
    // in two when the script is read again, so it counts as a line break as well. No
    // break makes the text longer than two characters do.
    QString result(text.size() + breaks, Qt::Uninitialized);
    result.truncate(SsaText::WriteLineBreaksAsEscapes(text, result.data()) - result.constData());
    return result;
}
