#pragma once

#include <QString>
#include <stdexcept>

// Every failure the user may see is one of these; what() is the user's message in UTF-8.
class ECuemillError : public std::runtime_error {
public:
    explicit ECuemillError(const QString &message)
        : std::runtime_error(message.toUtf8().toStdString()) {}
    QString Message() const { return QString::fromUtf8(what()); }
};

// Misuse of the table engine: a wrong state, a missing field, an empty stack.
class EDataTableError : public ECuemillError {
public:
    using ECuemillError::ECuemillError;
};

// A text that had to be a number or a time in a fixed layout was not.
class EConvertError : public ECuemillError {
public:
    using ECuemillError::ECuemillError;
};

// A file that could not be opened, read, created or written.
class EFileError : public ECuemillError {
public:
    using ECuemillError::ECuemillError;
};

// Text that the file's encoding cannot represent.
class EEncodingError : public EFileError {
public:
    using EFileError::EFileError;
};

// Input in a format the program cannot read at all.
class EFormatError : public ECuemillError {
public:
    using ECuemillError::ECuemillError;
};

// A long run that was stopped, by its time limit, before it changed anything.
class EStoppedRun : public ECuemillError {
public:
    using ECuemillError::ECuemillError;
};

// A long run the user cancelled before it changed anything.
class ECancelledRun : public EStoppedRun {
public:
    using EStoppedRun::EStoppedRun;
};
