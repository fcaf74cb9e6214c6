#pragma once

#include <QString>
#include <optional>

class QLocale;

// The languages the program speaks. Its texts are written in Chinese; English comes from the
// translation built into the program.
enum class TInterfaceLanguage { Chinese, English };

namespace InterfaceLanguage {
// "zh" or "en": how the settings file names a language.
QString Code(TInterfaceLanguage language);
// None for anything but "zh" and "en" (case and blanks aside).
std::optional<TInterfaceLanguage> FromCode(const QString &code);
// Chinese for every Chinese locale, English for any other.
TInterfaceLanguage ForLocale(const QLocale &locale);
// The language of the user's messages as the system gives it (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
TInterfaceLanguage ForSystem();
// The setting when it names a language, else the system's.
TInterfaceLanguage Choose(const QString &settingCode);

// Makes the running program speak `language`: its own texts and those of Qt's own boxes and
// dialogs, from the catalogues the system's Qt installs. Replaces what an earlier call
// installed. False when a catalogue could not be loaded; those texts then stay untranslated.
bool Install(TInterfaceLanguage language);
// The language Install last made the program speak; Chinese before any call.
TInterfaceLanguage Current();
} // namespace InterfaceLanguage
