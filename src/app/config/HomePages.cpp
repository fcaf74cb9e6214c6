#include "app/config/HomePages.h"

#include "app/config/IniFile.h"

THomePages THomePages::FromIni(const QString &iniFileName)
{
    THomePages pages;
    if (iniFileName.isEmpty())
        return pages;
    const TIniFile ini(iniFileName);
    pages.Product = QUrl(ini.ReadString(u"HomePages", u"Product", DefaultProduct));
    pages.Maker = QUrl(ini.ReadString(u"HomePages", u"Maker", DefaultMaker));
    return pages;
}
