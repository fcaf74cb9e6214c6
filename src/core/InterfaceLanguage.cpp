#include "core/InterfaceLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

#include <vector>

namespace {

// Owned by the application object; guarded, as a test's application may go first.
std::vector<QPointer<QTranslator>> &InstalledTranslators()
{
    static std::vector<QPointer<QTranslator>> translators;
    return translators;
}

TInterfaceLanguage &CurrentLanguage()
{
    static TInterfaceLanguage language = TInterfaceLanguage::Chinese;
    return language;
}

void RemoveInstalled()
{
    for (const QPointer<QTranslator> &translator : InstalledTranslators()) {
        if (translator) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
    InstalledTranslators().clear();
}

bool Load(const QString &name, const QString &directory)
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(name, directory) || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    InstalledTranslators().push_back(translator);
    return true;
}

} // namespace

namespace InterfaceLanguage {

QString Code(TInterfaceLanguage language)
{
    return language == TInterfaceLanguage::Chinese ? QStringLiteral("zh") : QStringLiteral("en");
}

std::optional<TInterfaceLanguage> FromCode(const QString &code)
{
    const QString name = code.trimmed().toLower();
    if (name == u"zh")
        return TInterfaceLanguage::Chinese;
    if (name == u"en")
        return TInterfaceLanguage::English;
    return std::nullopt;
}

TInterfaceLanguage ForLocale(const QLocale &locale)
{
    return locale.language() == QLocale::Chinese ? TInterfaceLanguage::Chinese : TInterfaceLanguage::English;
}

TInterfaceLanguage ForSystem()
{
    // The first language the user asks messages in, which LANGUAGE may set apart from the
    // locale of numbers and dates.
    const QStringList languages = QLocale::system().uiLanguages();
    return ForLocale(languages.isEmpty() ? QLocale::system() : QLocale(languages.first()));
}

TInterfaceLanguage Choose(const QString &settingCode)
{
    return FromCode(settingCode).value_or(ForSystem());
}

bool Install(TInterfaceLanguage language)
{
    RemoveInstalled();
    CurrentLanguage() = language;
    // Qt's own texts are English; only the program's need a catalogue for English.
    if (language == TInterfaceLanguage::English)
        return Load(QStringLiteral("cuemill_en"), QStringLiteral(":/i18n"));
    // "qt_zh_CN" loads the catalogues of every Qt module installed, qtbase's among them.
    return Load(QStringLiteral("qt_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

TInterfaceLanguage Current()
{
    return CurrentLanguage();
}

} // namespace InterfaceLanguage
