#include "formats/FileTypeRecognizer.h"

namespace {

char16_t AsciiLower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
}

} // namespace

// Only "/" separates: on Linux a backslash is an ordinary character of a file name.
QString TFileTypeRecognizer::Extension() const
{
    const qsizetype slash = FFileName.lastIndexOf(u'/');
    const qsizetype dot = FFileName.lastIndexOf(u'.');
    return dot > slash ? FFileName.sliced(dot) : QString();
}

// Only ASCII letters fold: Qt::CaseInsensitive folds Unicode case and would let "ſ"
// (long s) match "s".
bool TFileTypeRecognizer::HasExtension(QLatin1StringView extension) const
{
    const QString own = Extension();
    if (own.size() != extension.size())
        return false;
    for (qsizetype i = 0; i < own.size(); ++i) {
        if (AsciiLower(own[i].unicode()) != char16_t(extension[i].unicode()))
            return false;
    }
    return true;
}

bool TFileTypeRecognizer::IsSrtFile() const
{
    return HasExtension(QLatin1StringView(".srt"));
}

bool TFileTypeRecognizer::IsSsaFile() const
{
    return HasExtension(QLatin1StringView(".ssa"));
}

bool TFileTypeRecognizer::IsAssFile() const
{
    return HasExtension(QLatin1StringView(".ass"));
}

bool TFileTypeRecognizer::IsSsaOrAssFile() const
{
    return IsSsaFile() || IsAssFile();
}

bool IsSsaScriptFileName(const QString &fileName)
{
    return TFileTypeRecognizer(fileName).IsSsaOrAssFile();
}
