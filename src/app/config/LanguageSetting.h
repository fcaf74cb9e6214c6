#pragma once

#include "core/InterfaceLanguage.h"

#include <QString>

// The interface language the user chose, kept in the settings file (section "Interface", key
// "Language": "zh" or "en"). Without it the program follows the system's language.
namespace LanguageSetting {
// The code the file gives; empty when it gives none.
QString Read(const QString &iniFileName);
// Throws EFileError when the file cannot be written; it is then as it was.
void Write(const QString &iniFileName, TInterfaceLanguage language);
} // namespace LanguageSetting
