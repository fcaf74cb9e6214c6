#include "app/config/WindowStateManager.h"

#include "app/config/IniFile.h"

#include <QWidget>

namespace {

constexpr int DefaultLeft = 0;
constexpr int DefaultTop = 0;
constexpr int DefaultWidth = 860;
constexpr int DefaultHeight = 650;

} // namespace

TWindowStateManager::TWindowStateManager()
    : FLeft(DefaultLeft), FTop(DefaultTop), FWidth(DefaultWidth), FHeight(DefaultHeight), FWindowState(wsNormal)
{
}

void TWindowStateManager::SaveConfig(TIniFile &iniFile) const
{
    iniFile.WriteInteger(FIniSectionName, QStringLiteral("Left"), FLeft);
    iniFile.WriteInteger(FIniSectionName, QStringLiteral("Top"), FTop);
    iniFile.WriteInteger(FIniSectionName, QStringLiteral("Width"), FWidth);
    iniFile.WriteInteger(FIniSectionName, QStringLiteral("Height"), FHeight);
    iniFile.WriteInteger(FIniSectionName, QStringLiteral("WindowState"), FWindowState);
}

void TWindowStateManager::LoadConfig(const TIniFile &iniFile)
{
    FLeft = iniFile.ReadInteger(FIniSectionName, u"Left", DefaultLeft);
    FTop = iniFile.ReadInteger(FIniSectionName, u"Top", DefaultTop);
    FWidth = iniFile.ReadInteger(FIniSectionName, u"Width", DefaultWidth);
    FHeight = iniFile.ReadInteger(FIniSectionName, u"Height", DefaultHeight);
    // A number that names no state is as unreadable as one that is no number.
    const int state = iniFile.ReadInteger(FIniSectionName, u"WindowState", wsNormal);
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
