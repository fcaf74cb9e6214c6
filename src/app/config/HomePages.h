#pragma once

#include <QString>
#include <QUrl>

// The home pages the help commands open; the settings file may name others (section
// "HomePages", keys "Product" and "Maker").
struct THomePages {
    static inline const QString DefaultProduct = QStringLiteral("https://cuemill.tarnwick.example/");
    static inline const QString DefaultMaker = QStringLiteral("https://www.tarnwick.example/");
    QUrl Product{DefaultProduct};
    QUrl Maker{DefaultMaker};

    // A missing key, or an address that is not an http or https page, keeps its default.
    static THomePages FromIni(const QString &iniFileName);
};
