#pragma once

#include "app/config/IniFile.h"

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
    void SetWidth(int value) { FWidth = value; }
    int Height() const { return FHeight; }
    void SetHeight(int value) { FHeight = value; }
    TWindowState WindowState() const { return FWindowState; }
    void SetWindowState(TWindowState value) { FWindowState = value; }

    virtual void SaveConfig(TIniFile &iniFile) const;
    // Missing or unreadable values take the defaults: 0, 0, 860 x 650, normal.
    virtual void LoadConfig(const TIniFile &iniFile);
    // Bounds first, then the state; a minimised state is never restored.
    virtual void UpdatePropertyToWindow(QWidget *frm) const;
    // The bounds the window returns to when neither maximised nor minimised, and its state.
    virtual void UpdateWindowToProperty(const QWidget *frm);

private:
    static const TIniSetting<TWindowStateManager, int> IntegerSettings[4];

    QString FIniSectionName;
    int FLeft;
    int FTop;
    int FWidth;
    int FHeight;
    TWindowState FWindowState;
};
