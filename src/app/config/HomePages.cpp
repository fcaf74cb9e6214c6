#include "app/config/HomePages.h"

#include "app/config/IniFile.h"

namespace {

// The address is handed to the desktop to open: anything but a web page (a file, a program's
// own scheme, a script) could run something, so only http and https with a host are taken.
QUrl WebPage(const QString &text, const QString &fallback)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const bool web = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    return url.isValid() && web && !url.host().isEmpty() ? url : QUrl(fallback);
}

} // namespace

THomePages THomePages::FromIni(const QString &iniFileName)
{
    THomePages pages;
    if (iniFileName.isEmpty())
        return pages;
    const TIniFile ini(iniFileName);
    pages.Product = WebPage(ini.ReadString(u"HomePages", u"Product", DefaultProduct), DefaultProduct);
    pages.Maker = WebPage(ini.ReadString(u"HomePages", u"Maker", DefaultMaker), DefaultMaker);
    return pages;
}
