/*
 * Wraps each listed text between the prefix and the postfix.
 */
#include "operations/SrtAffixAddExecuter.h"

void TSrtAffixAddExecuter::AddAffix()
{
    ChangeListedTexts(*FRecNos, [&](const QString &text) { return FPrefix + text + FPostfix; });
}
