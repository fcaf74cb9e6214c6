#pragma once

#include <QString>

// One audio stream of a media file as a user chooses among them.
struct TAudioTrack {
    int StreamIndex = -1;
    QString Language; // ISO 639 code from the file's tags, or empty
    QString Title;    // from the file's tags, or empty
    QString Codec;
    int Channels = 0;
    int SampleRate = 0;

    // "1: chi – 国语 (aac, 2 声道)" for a track list.
    QString Label(int ordinal) const;
};
