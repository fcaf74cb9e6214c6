#pragma once

#include "operations/OperationOptions.h"
#include "core/TextArena.h"
#include "operations/SrtActionExecuter.h"

#include <QString>
#include <memory>

class TFileTypeRecognizer;
class TSrtFromSsaSubTitleFile;
class TSrtSubTitleFile;

// Merges a second subtitle file into the table being edited: pairs imported subtitles with
// editing ones (how, the subclasses decide), joins the pair's texts and settles its times.
// Times are staged while pairing, so the table keeps its order until the walk has ended.
class TFileMergeExecuterBase : public TSrtActionExecuter {
public:
    explicit TFileMergeExecuterBase(TSrtSubTitleDataTable *initSubTitle);
    ~TFileMergeExecuterBase() override;

    const QString &ImportFileName() const { return FImportFileName; }
    // Loads the file, as SSA/ASS when its name says so and as SRT otherwise. A file that
    // cannot be read throws EFileError naming it, before anything is merged.
    void SetImportFileName(const QString &fileName);
    // The loaded subtitles in time order.
    TSrtSubTitleDataTable *ImportSubTitle() const;

    TSrtTimeMergeMode TimeMergeMode() const { return FTimeMergeMode; }
    void SetTimeMergeMode(TSrtTimeMergeMode mode) { FTimeMergeMode = mode; }
    const QString &Separator() const { return FSeparator; }
    void SetSeparator(const QString &separator) { FSeparator = separator; }
    ::MergePosition MergePosition() const { return FMergePosition; }
    void SetMergePosition(::MergePosition position) { FMergePosition = position; }
    bool ImportUnmatched() const { return FImportUnmatched; }
    void SetImportUnmatched(bool importUnmatched) { FImportUnmatched = importUnmatched; }

    // Runs the pairing; the user's filter and the cursor's record number are the same after.
    void Merge();

protected:
    // The pairing walk.
    virtual void DoMerge() {}

    TSrtSubTitleDataTable &Imported() const { return *ImportSubTitle(); }
    // Which imported subtitle merges into which editing one, in the order the merges happen:
    // record numbers of the editing view and of the import, side by side. An editing record
    // may be listed more than once; each imported text is then added in turn.
    struct TPairs {
        TRecNoList Editing;
        TRecNoList Imported;
        void Add(int editingRecNo, int importedRecNo)
        {
            Editing.append(editingRecNo);
            Imported.append(importedRecNo);
        }
    };
    // Merges every pair. The texts change in one pass over the table, so the view the record
    // numbers refer to stays as it is until all of them are merged: a merged text that takes a
    // record out of the user's filter does not move the records after it.
    void MergePairs(const TPairs &pairs);
    // Merges the imported record under the import cursor into the current editing record.
    void MergeCurrentPair();
    // The text an editing record with `existing` gets when `added` is merged into it.
    QString MergedText(const QString &existing, const QString &added);
    // Appends the imported record under the import cursor as an editing record of its own.
    void AppendCurrentImported();
    // Appends every imported record from recNo on to the end.
    void AppendImportedFrom(int recNo);

private:
    // Stages the times the merge mode gives the current editing record and the imported one
    // under the import cursor.
    void StageCurrentPairTimes();
    QString MidTime(const QString &editing, const QString &imported);

    std::unique_ptr<TSrtSubTitleFile> srtFile;
    std::unique_ptr<TSrtFromSsaSubTitleFile> ssaFile;
    std::unique_ptr<TFileTypeRecognizer> fileRecognizer;
    std::unique_ptr<TSrtTimeManager> timeMan1;
    std::unique_ptr<TSrtTimeManager> timeMan2;
    std::unique_ptr<TSrtTimeManager> timeMan3;
    TSrtSubTitleFile *importFileMan;
    QString FImportFileName;
    TSrtTimeMergeMode FTimeMergeMode = tgmEditingTime;
    QString FSeparator;
    TTextArena FMergedTexts;
    ::MergePosition FMergePosition = mpInsertBefore;
    bool FImportUnmatched = false;
};
