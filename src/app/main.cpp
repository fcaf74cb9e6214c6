#include "app/Main.h"
#include "app/config/GlobalConfig.h"
#include "app/config/LanguageSetting.h"
#include "app/dialogs/MainDialogs.h"
#include "core/InterfaceLanguage.h"
#include "core/MemoryTuning.h"

#include <QApplication>
#include <exception>

namespace {

// Handlers of actions and of the window's own events show their failures themselves; this
// catches whatever else escapes an event handler, so the window goes on working.
class TCuemillApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception &error) {
            TModalMainDialogs dialogs(activeWindow());
            ShowErrorMessage(dialogs, error);
        }
        return false;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    KeepFreedMemoryForReuse();
    TCuemillApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Cuemill"));
    // No display name: the platform would append it to every title, cutting short the titles
    // of small boxes ("删除记录 — Cuemill"); the main window names itself.
    InterfaceLanguage::Install(InterfaceLanguage::Choose(LanguageSetting::Read(TGlobalConfig::DefaultFileName())));
    TfrmMain window(QApplication::arguments());
    window.show();
    return app.exec();
}
