/*
 * Reads and writes the interface language in the settings file, opening the file anew at each
 * call.
 */
#include "app/config/LanguageSetting.h"

#include "app/config/IniFile.h"

namespace LanguageSetting {

QString Read(const QString &iniFileName)
{
    if (iniFileName.isEmpty())
        return QString();
    return TIniFile(iniFileName).ReadString(u"Interface", u"Language", QString());
}

void Write(const QString &iniFileName, TInterfaceLanguage language)
{
    TIniFile ini(iniFileName);
    // Only this line changes; every other line goes back byte for byte.
    ini.WriteString(QStringLiteral("Interface"), QStringLiteral("Language"), InterfaceLanguage::Code(language));
    ini.UpdateFile();
}

} // namespace LanguageSetting
