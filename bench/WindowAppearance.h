#pragma once

#include <QString>

struct xcb_connection_t;

// Watches an X display for a process's top-level window, so that a program that cannot be
// asked when it is ready (another editor) is timed the same way as ours: from its start until
// its main window is viewable. Needs DISPLAY; without an X connection nothing can be watched.
class TWindowAppearance {
public:
    TWindowAppearance();
    ~TWindowAppearance();
    TWindowAppearance(const TWindowAppearance &) = delete;
    TWindowAppearance &operator=(const TWindowAppearance &) = delete;

    bool Connected() const { return FConnection != nullptr; }

    // True once a viewable window of process `pid` whose title contains `titlePart` exists.
    bool IsShown(qint64 pid, const QString &titlePart);

private:
    struct TAtoms;
    xcb_connection_t *FConnection = nullptr;
    TAtoms *FAtoms = nullptr;
};
