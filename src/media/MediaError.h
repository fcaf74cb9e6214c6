#pragma once

#include <QString>
#include <stdexcept>

// A media file that cannot be opened or holds nothing to decode; what() is the user's message
// in UTF-8. The media library stands beside the subtitle layers, so it has an error of its own.
class EMediaError : public std::runtime_error {
public:
    explicit EMediaError(const QString &message)
        : std::runtime_error(message.toUtf8().toStdString()) {}
    QString Message() const { return QString::fromUtf8(what()); }
};
