#pragma once

#include "core/SubTitleDataTable.h"
#include "core/TimeManager.h"
#include "formats/TextLines.h"

#include <memory>

// Pairs a file's text lines with the table of its records and turns one into the other.
class TSubTitleData {
public:
    TSubTitleData() = default;
    TSubTitleData(const TSubTitleData &) = delete;
    TSubTitleData &operator=(const TSubTitleData &) = delete;
    virtual ~TSubTitleData() = default;

    TTextLines &TextContent() { return FTextContent; }
    const TTextLines &TextContent() const { return FTextContent; }

    virtual TSubTitleDataTable *SubTitle() const = 0;
    virtual std::unique_ptr<TTimeManager> CreateTimeManager() const = 0;

    // Removes the lines (the remembered encoding stays) and the records.
    virtual void Clear();
    virtual void DisableControls() { SubTitle()->DisableControls(); }
    virtual void EnableControls() { SubTitle()->EnableControls(); }
    virtual void RememberPosition() { SubTitle()->RememberPosition(); }
    virtual void ReturnRememberedPosition() { SubTitle()->ReturnRememberedPosition(); }
    virtual void RememberBookmark() { SubTitle()->RememberBookmark(); }
    virtual void ReturnRememberedBookmark() { SubTitle()->ReturnRememberedBookmark(); }
    virtual void DisableIndexFieldNames() { SubTitle()->DisableIndexFieldNames(); }
    virtual void EnableIndexFieldNames() { SubTitle()->EnableIndexFieldNames(); }

    // Reads the file into records, in the given encoding when there is one. TextContent keeps
    // the encoding read and what reading lost; whether it keeps the lines is the data's choice.
    virtual void LoadFromFile(const QString &fileName, const TTextEncoding *encoding);

    // Writes the records to the file in TextContent's encoding, atomically.
    virtual void SaveToFile(const QString &fileName);

    // TextContent into records, and records into TextContent.
    virtual void ParseContent() = 0;
    virtual void SerializeContent() = 0;

protected:
    TTextLines FTextContent;
};
