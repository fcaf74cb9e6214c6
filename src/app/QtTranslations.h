#pragma once

class QCoreApplication;

// The window speaks Chinese whatever the system's language: Qt's own dialogs and buttons (file
// dialogs, Yes/No/Cancel, OK) are put in Chinese too, from the translations the system's Qt
// installs. False when they are not installed; Qt's texts then stay English.
bool InstallChineseQtTranslations(QCoreApplication &application);
