/*
 * Strips one leading prefix and one trailing postfix from each listed text, compared either
 * exactly or with only the ASCII letters folded.
 */
#include "operations/SrtAffixRemoveExecuter.h"

namespace {

char16_t AsciiLower(QChar c)
{
    const char16_t u = c.unicode();
    return u >= u'A' && u <= u'Z' ? char16_t(u + (u'a' - u'A')) : u;
}

} // namespace

void TSrtAffixRemoveExecuter::RemoveAffix()
{
    ChangeListedTexts(*FRecNos, [&](const QString &text) { return Removed(text); });
}

QString TSrtAffixRemoveExecuter::Removed(const QString &text) const
{
    QStringView rest(text);
    if (rest.size() >= FPrefix.size() && SameAffix(rest.first(FPrefix.size()), FPrefix))
        rest = rest.sliced(FPrefix.size());
    // Tested on what is left after the prefix is cut: text "ab" with prefix "ab" and postfix "b"
    // loses only the prefix.
    if (rest.size() >= FPostfix.size() && SameAffix(rest.last(FPostfix.size()), FPostfix))
        rest.chop(FPostfix.size());
    // An untouched text is returned as the same string.
    return rest.size() == text.size() ? text : rest.toString();
}

bool TSrtAffixRemoveExecuter::SameAffix(QStringView part, QStringView affix) const
{
    if (FCaseSensitive)
        return part == affix;
    return std::equal(part.begin(), part.end(), affix.begin(), affix.end(),
                      [](QChar a, QChar b) { return AsciiLower(a) == AsciiLower(b); });
}
