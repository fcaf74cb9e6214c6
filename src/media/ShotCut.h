#pragma once

#include <QString>
#include <QVector>
#include <QtGlobal>

// The first frame of a new shot: its number in the film (0 is the first frame shown) and the
// time (ms, against the film's start as a player counts) from which it is on screen.
struct TShotCut {
    qint64 Frame = 0;
    qint64 TimeMs = 0;
    bool operator==(const TShotCut &other) const = default;
};

// The cuts of one film, in time order.
struct TShotList {
    QVector<TShotCut> Cuts;
    double FrameMs = 0;     // length of one frame; 0 when unknown
    qint64 DurationMs = 0;  // how far the film was read
    QString Message;        // how reading ended when not well; empty otherwise
};
