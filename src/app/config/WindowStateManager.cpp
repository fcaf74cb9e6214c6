#include "app/config/WindowStateManager.h"

#include "app/config/IniFile.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

constexpr int DefaultLeft = 0;
constexpr int DefaultTop = 0;
constexpr int DefaultWidth = 860;
constexpr int DefaultHeight = 650;

constexpr const char16_t *WindowStateKey = u"WindowState";

// Enough of the title bar to grab it with the mouse.
constexpr int TitleBarHeight = 24;
constexpr int TitleBarGrip = 100;

QList<QRect> AvailableScreenAreas()
{
    QList<QRect> areas;
    if (QScreen *primary = QGuiApplication::primaryScreen())
        areas << primary->availableGeometry();
    for (QScreen *screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen())
            areas << screen->availableGeometry();
    return areas;
}

bool TitleBarOn(const QRect &bounds, const QRect &screen)
{
    const QRect titleBar(bounds.left(), bounds.top(), bounds.width(), TitleBarHeight);
    const QRect visible = titleBar & screen;
    return bounds.top() >= screen.top() && visible.height() == TitleBarHeight
        && visible.width() >= std::min(TitleBarGrip, bounds.width());
}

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
    FBoundsStored = iniFile.ReadInteger(FIniSectionName, u"Width", -1) > 0
                    && iniFile.ReadInteger(FIniSectionName, u"Height", -1) > 0;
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
    const QList<QRect> screens = AvailableScreenAreas();
    const QRect bounds = !FBoundsStored && !screens.isEmpty()
                             ? FirstStartBounds(screens.front())
                             : ReachableBounds(QRect(FLeft, FTop, FWidth, FHeight), screens);
    frm->resize(bounds.size());
    frm->move(bounds.topLeft());   // a window's position is that of its frame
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
    // normalGeometry() places the inner area; Left and Top are the frame's.
    const QPoint frameOffset = frm->geometry().topLeft() - frm->frameGeometry().topLeft();
    FLeft = bounds.x() - frameOffset.x();
    FTop = bounds.y() - frameOffset.y();
    FWidth = bounds.width();
    FHeight = bounds.height();
    FBoundsStored = true;
    if (frm->isMinimized())
        FWindowState = wsMinimized;
    else if (frm->isMaximized())
        FWindowState = wsMaximized;
    else
        FWindowState = wsNormal;
}

QRect TWindowStateManager::FirstStartBounds(const QRect &available)
{
    const QSize share(int(available.width() * FirstStartShare), int(available.height() * FirstStartShare));
    // The size is the inner area's: the title bar above it must fit on the screen too.
    const QSize room = available.size() - QSize(0, TitleBarHeight);
    QRect bounds(QPoint(), share.expandedTo(FirstStartLeast.boundedTo(room)));
    bounds.moveCenter(available.center());
    bounds.moveTop(std::max(available.top(), std::min(bounds.top(), available.bottom() + 1 - TitleBarHeight - bounds.height())));
    return bounds;
}

QRect TWindowStateManager::ReachableBounds(QRect bounds, const QList<QRect> &screens)
{
    if (bounds.width() <= 0)
        bounds.setWidth(DefaultWidth);
    if (bounds.height() <= 0)
        bounds.setHeight(DefaultHeight);
    if (screens.isEmpty() || std::any_of(screens.begin(), screens.end(),
                                         [&](const QRect &screen) { return TitleBarOn(bounds, screen); }))
        return bounds;
    const QRect primary = screens.front();
    bounds.moveCenter(primary.center());
    bounds.moveTop(std::max(bounds.top(), primary.top()));
    bounds.moveLeft(std::max(bounds.left(), primary.left()));
    return bounds;
}
