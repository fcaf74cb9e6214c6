#pragma once

#include "app/config/IniFile.h"

#include <QList>
#include <QRect>
#include <QString>

class QWidget;

enum TWindowState { wsNormal = 0, wsMinimized = 1, wsMaximized = 2 };

// A top-level window's restored bounds and its state, kept under one section of the
// settings file and carried to and from the window.
class TWindowStateManager {
public:
    TWindowStateManager();
    virtual ~TWindowStateManager() = default;
    TWindowStateManager(const TWindowStateManager &) = delete;
    TWindowStateManager &operator=(const TWindowStateManager &) = delete;

    const QString &IniSectionName() const { return FIniSectionName; }
    void SetIniSectionName(const QString &value) { FIniSectionName = value; }
    int Left() const { return FLeft; }
    void SetLeft(int value) { FLeft = value; }
    int Top() const { return FTop; }
    void SetTop(int value) { FTop = value; }
    int Width() const { return FWidth; }
    void SetWidth(int value)
    {
        FWidth = value;
        FBoundsStored = true;
    }
    int Height() const { return FHeight; }
    void SetHeight(int value)
    {
        FHeight = value;
        FBoundsStored = true;
    }
    TWindowState WindowState() const { return FWindowState; }
    void SetWindowState(TWindowState value) { FWindowState = value; }

    virtual void SaveConfig(TIniFile &iniFile) const;
    // Missing or unreadable values take the defaults: 0, 0, 860 x 650, normal.
    virtual void LoadConfig(const TIniFile &iniFile);
    // Bounds first, then the state; a minimised state is never restored. Left and Top place the
    // window's frame, so its title bar shows; bounds that leave the title bar out of reach of
    // every screen are moved onto the primary one (see ReachableBounds).
    virtual void UpdatePropertyToWindow(QWidget *frm) const;
    // The bounds the window returns to when neither maximised nor minimised (the frame's
    // position and the inner size), and its state.
    virtual void UpdateWindowToProperty(const QWidget *frm);

    // `bounds` (frame position, inner size) as they are when a good piece of the title bar lies
    // on one of the screens' available areas, title bar top not above the screen's; otherwise
    // the same size centred on the primary screen, the first of `screens`. A size that is not
    // positive takes the default.
    static QRect ReachableBounds(QRect bounds, const QList<QRect> &screens);
    // The bounds of a first start, when no size has ever been stored: most of the screen's
    // free area (FirstStartShare of each side), centred on it, but no less of it than
    // FirstStartLeast, which a small screen (1024 x 600) needs for the player beside the grid.
    static constexpr double FirstStartShare = 0.8;
    static constexpr QSize FirstStartLeast{800, 600};
    static QRect FirstStartBounds(const QRect &available);
    // Whether the bounds were read from the settings or set, rather than taken as defaults.
    bool BoundsStored() const { return FBoundsStored; }
    void SetBoundsStored(bool value) { FBoundsStored = value; }

private:
    static const TIniSetting<TWindowStateManager, int> IntegerSettings[4];

    QString FIniSectionName;
    int FLeft;
    int FTop;
    int FWidth;
    int FHeight;
    TWindowState FWindowState;
    bool FBoundsStored = false;
};
