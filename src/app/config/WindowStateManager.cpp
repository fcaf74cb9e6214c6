#include "app/config/WindowStateManager.h"

#include "app/config/IniFile.h"

#include <QWidget>

namespace {

constexpr int DefaultLeft = 0;
constexpr int DefaultTop = 0;
constexpr int DefaultWidth = 860;
constexpr int DefaultHeight = 650;

constexpr const char16_t *WindowStateKey = u"WindowState";

} // namespace

const TIniSetting<TWindowStateManager, int> TWindowStateManager::IntegerSettings[4] = {
    {u"Left", &TWindowStateManager::FLeft, DefaultLeft},
    {u"Top", &TWindowStateManager::FTop, DefaultTop},
    {u"Width", &TWindowStateManager::FWidth, DefaultWidth},
    {u"Height", &TWindowStateManager::FHeight, DefaultHeight},
};

TWindowStateManager::TWindowStateManager()
    : FLeft(DefaultLeft), FTop(DefaultTop), FWidth(DefaultWidth), FHeight(DefaultHeight), FWindowState(wsNormal)
{
}

void TWindowStateManager::SaveConfig(TIniFile &iniFile) const
{
    for (const auto &setting : IntegerSettings)
        iniFile.WriteInteger(FIniSectionName, QString::fromUtf16(setting.Key), this->*setting.Field);
    iniFile.WriteInteger(FIniSectionName, QString::fromUtf16(WindowStateKey), FWindowState);
}

void TWindowStateManager::LoadConfig(const TIniFile &iniFile)
{
    for (const auto &setting : IntegerSettings)
        this->*setting.Field = iniFile.ReadInteger(FIniSectionName, setting.Key, setting.Default);
    // A number that names no state is as unreadable as one that is no number.
    const int state = iniFile.ReadInteger(FIniSectionName, WindowStateKey, wsNormal);
    FWindowState = state == wsMinimized || state == wsMaximized ? TWindowState(state) : wsNormal;
}

void TWindowStateManager::UpdatePropertyToWindow(QWidget *frm) const
{
    // Leave any maximised or minimised state first, so the bounds become the normal ones
    // that the window keeps while maximised.
    const Qt::WindowStates sizeStates = Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen;
    frm->setWindowState(frm->windowState() & ~sizeStates);
    frm->setGeometry(FLeft, FTop, FWidth, FHeight);
    if (FWindowState == wsMaximized)
        frm->setWindowState(frm->windowState() | Qt::WindowMaximized);
}

void TWindowStateManager::UpdateWindowToProperty(const QWidget *frm)
{
    // normalGeometry() is empty for a window that was never shown; its geometry is then
    // the one it would be shown at.
    QRect bounds = frm->normalGeometry();
    if (!bounds.isValid())
        bounds = frm->geometry();
    FLeft = bounds.x();
    FTop = bounds.y();
    FWidth = bounds.width();
    FHeight = bounds.height();
    if (frm->isMinimized())
        FWindowState = wsMinimized;
    else if (frm->isMaximized())
        FWindowState = wsMaximized;
    else
        FWindowState = wsNormal;
}
