#pragma once

#include "formats/SubTitleData.h"

#include <QString>
#include <memory>

// A subtitle file on disk: its name and the data read from it or to be written to it.
class TSubTitleFile {
public:
    TSubTitleFile() = default;
    TSubTitleFile(const TSubTitleFile &) = delete;
    TSubTitleFile &operator=(const TSubTitleFile &) = delete;
    virtual ~TSubTitleFile();

    QString FileName() const { return FFileName; }
    void SetFileName(const QString &fileName) { FFileName = fileName; }
    TSubTitleData *Data() const { return FData.get(); }

    // An unnamed, empty file; the data keeps the encoding it last read.
    void NewFile();
    void LoadFromFile(const QString &fileName);
    // Reads the file in the given encoding instead of the one it most likely is.
    void LoadFromFile(const QString &fileName, const TTextEncoding &encoding);
    // Reads FileName. A file that cannot be read throws EFileError, one that is not text at all
    // EFormatError; the data is then empty.
    virtual void LoadFromFile();
    // A failed save keeps the previous FileName as well as the file on disk.
    void SaveToFile(const QString &fileName);
    // Writes FileName atomically; on failure the file on disk and the records stay as they were.
    virtual void SaveToFile();

protected:
    // Concrete files create their data in their constructor through this.
    virtual std::unique_ptr<TSubTitleData> CreateSubTitleData() = 0;
    void FreeSubTitleData() { FData.reset(); }

    std::unique_ptr<TSubTitleData> FData;

private:
    void Load(const TTextEncoding *encoding);

    QString FFileName;
};
