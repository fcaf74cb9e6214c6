#pragma once

#include "core/Field.h"
#include "core/FilterExpression.h"
#include "core/RecordOrder.h"
#include "core/RecordStore.h"
#include "core/TableStateStacks.h"
#include "core/TableTypes.h"
#include "core/ViewIndex.h"

#include <QByteArray>
#include <QFlags>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

enum class TDataSetState { dsBrowse, dsEdit, dsInsert };

// The in-memory table every table of the program is: typed fields, records kept in
// insertion order, a view that sorts them by a key (equal keys keep insertion order) and
// filters them by an expression, a cursor with browse, edit and insert states, bookmarks,
// and the remember/restore stacks the operations use.
//
// Bound views (the grid) listen to DataChanged and CurrentChanged. While DisableControls
// is in force nothing is emitted; the last EnableControls emits what happened meanwhile.
class TDataTable : public QObject {
    Q_OBJECT

public:
    using TEventHandler = std::function<void(TDataTable &)>;

    explicit TDataTable(QObject *owner = nullptr);
    ~TDataTable() override;

    // Structure.
    int FieldCount() const { return static_cast<int>(FFieldDefs.size()); }
    const std::vector<TFieldDef> &FieldDefs() const { return FFieldDefs; }
    TField Fields(int index);
    TField FieldByName(const QString &name);   // throws EDataTableError when there is none
    int FieldIndex(const QString &name) const; // -1 when there is none

    // Cursor and view.
    TDataSetState State() const { return FState; }
    int RecordCount() const { return View().Count(); }
    // Every record, whatever the filter hides.
    int UnfilteredRecordCount() const { return FAll.Count(); }
    int RecNo() const;
    void SetRecNo(int recNo);
    bool Bof() const { return FBof; }
    bool Eof() const { return FEof; }
    void First();
    void Last();
    void Next();
    void Prior();

    // Editing.
    void Append();
    void Insert();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    bool Modified() const { return FModified; }
    void EmptyDataSet();
    // Makes room for that many more records, so a bulk load does not grow storage step by step.
    void ReserveRecords(int count);
    // Does what `count` rounds of Append, setting fields and Post do, without placing each
    // record on its own: `fill` gets the values of each new record in turn (all null; the
    // after-insert hook does not run) with the RecordCount() that record's Append would see,
    // and sets them; they must fit their fields. The records end up where those Posts would
    // put them, the cursor where the last Post would leave it, and AfterPost fires once per
    // record at the end. If `fill` throws, no record is added.
    using TFillRecord = std::function<void(TFieldValue *values, int recordCount)>;
    void AppendRecords(int count, const TFillRecord &fill);
    // Does what walking the view from First to Eof with Edit, setting the integer field to
    // RecNo and Post does: AfterPost fires once per record, the cursor ends on the last record
    // with Eof set.
    void NumberRecords(int field);

    // Reads a record of the view without moving the cursor; recNo counts from 1.
    const TFieldValue &ValueAt(int recNo, int field) const;
    // All values of a record of the view, one per field; valid until the table changes.
    const TFieldValue *RecordAt(int recNo) const;

    // Bookmarks.
    TBookmark GetBookmark() const;
    void GotoBookmark(const TBookmark &bookmark);   // throws EDataTableError when the record is gone
    bool BookmarkValid(const TBookmark &bookmark) const;
    // Goes to the bookmarked record when it exists and is in the view; false otherwise,
    // with the cursor left where it is.
    bool TryGotoBookmark(const TBookmark &bookmark);

    // Sort key: field names joined by ";"; empty means insertion order.
    QString IndexFieldNames() const { return FIndexFieldNames; }
    void SetIndexFieldNames(const QString &names);
    QStringList IndexDefs() const { return FIndexDefs; }

    // Filter.
    QString Filter() const { return FFilter; }
    void SetFilter(const QString &expression);
    bool Filtered() const { return FFiltered; }
    void SetFiltered(bool filtered);
    TFilterOptions FilterOptions() const { return FFilterOptions; }
    void SetFilterOptions(TFilterOptions options);

    // Events.
    void SetAfterPost(TEventHandler handler) { FAfterPost = std::move(handler); }
    void SetAfterDelete(TEventHandler handler) { FAfterDelete = std::move(handler); }
    const TEventHandler &AfterPost() const { return FAfterPost; }
    const TEventHandler &AfterDelete() const { return FAfterDelete; }

    // Display updates.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return FDisableCount > 0; }

    // Program-level helpers built on the engine.
    void Clear();
    void CreateDataTable();
    void RememberPosition() { FStateStacks.RememberPosition(*this); }
    void ReturnRememberedPosition() { FStateStacks.ReturnRememberedPosition(*this); }
    void RememberBookmark() { FStateStacks.RememberBookmark(*this); }
    void ReturnRememberedBookmark() { FStateStacks.ReturnRememberedBookmark(*this); }
    void BackupFilter() { FStateStacks.BackupFilter(*this); }
    void RestoreFilter() { FStateStacks.RestoreFilter(*this); }
    void ClearFilter();
    TRecNoList GetAllRecNos();
    void EnableIndexFieldNames();
    void DisableIndexFieldNames();
    void CopyFrom(const TDataTable *source);
    void CopyFields(TDataTable &source);

    // Changes whenever records, their values or the view change, and differs between any two
    // tables of the process: (table, Revision()) names one state of one table, so results
    // derived from it can be kept until it changes.
    quint64 Revision() const { return FRevision; }
    // The same for the records and their values alone: it stays when only the filter changes
    // which records the view shows.
    quint64 ContentRevision() const { return FContentRevision; }
    // Visits the values of every record in sort order, whatever the filter hides.
    template <typename TVisitor>
    void ForEachUnfiltered(TVisitor visit) const
    {
        FAll.ForEach([&](int slot) { visit(FStore.Values(slot)); });
    }

    // Visits the values of every record the view shows, in its order.
    template <typename TVisitor>
    void ForEachShown(TVisitor visit) const
    {
        View().ForEach([&](int slot) { visit(FStore.Values(slot)); });
    }

    int SavedPositionCount() const { return FStateStacks.SavedPositionCount(); }
    int SavedBookmarkCount() const { return FStateStacks.SavedBookmarkCount(); }
    int BackupedFilterCount() const { return FStateStacks.BackupedFilterCount(); }

signals:
    // The records of the view or their values changed.
    void DataChanged();
    // The cursor moved, or the state of the current record changed.
    void CurrentChanged();

protected:
    // Descendants define their fields and sort key here. A virtual call from this class's
    // constructor would not reach them, so each concrete table calls it at the end of its own
    // constructor (and FinalizeDataTable in its destructor).
    virtual void InitializeDataTable() {}
    virtual void FinalizeDataTable() {}
    virtual void AfterInsert() {}

    void AddFieldDef(const QString &name, TFieldType type, int size = 0, const QString &caption = {});
    // Append, every field set from `values` (one per field, already fitting the field), Post:
    // the bulk loaders' way to add a record. The after-insert hook does not run, as every
    // value it could set is given. The vector's contents are moved into the table.
    void AppendPosted(std::vector<TFieldValue> &values);
    // Lets `change` alter the values of every record for which `changes` says so, the filter
    // ignored, and returns how many it changed. The records are visited in sort order, each
    // passed to `changes` and, when it says so, straight after to `change`. Each changed record counts as edited
    // and posted: the view is sorted and filtered once afterwards, the current record stays
    // current, and AfterPost fires once per changed record. The values must fit their fields.
    int ChangeAllInPlace(const std::function<bool(const TFieldValue *values)> &changes,
                         const std::function<void(TFieldValue *values)> &change);
    // The same for the records at the numbers of the current view, in list order (a number
    // listed twice is changed twice); a number out of range fails before anything changes.
    int ChangeListedInPlace(const TRecNoList &recNos, const std::function<void(TFieldValue *values)> &change);
    // The value a text gives the field, cut to the field's size as writing it would cut it.
    TFieldValue TextValue(int field, const QString &text) const;
    QString FIndexFieldNamesForSort;

private:
    friend class TField;
    // What every in-place change ends with: sorts again when a key changed, rebuilds the
    // filtered view, keeps the current record and tells the views and AfterPost.
    void FinishInPlaceChanges(std::vector<int> &ordered, int changed, bool keysChanged);
    // Lets `change` alter the record in the slot; with `keys` (scratch room for the sort
    // keys), tells whether it changed a sort key.
    bool ChangeSlot(int slot, const std::function<void(TFieldValue *values)> &change, std::vector<TFieldValue> *keys);
    // pendData: the records or their values changed; pendView: only which of them the view
    // shows. Both tell bound views that the data they show changed.
    enum TPending { pendNone = 0, pendData = 1, pendCurrent = 2, pendView = 4 };

    const TFieldValue &ReadValue(int field) const;
    void WriteValue(int field, TFieldValue value);
    // One bit per field says which fields of FBuffer were written since Edit or Insert.
    static constexpr int MaxFields = 64;
    bool IsWritten(int field) const { return (FWritten >> field) & 1; }
    quint64 AllFields() const { return FieldCount() == MaxFields ? ~quint64(0) : (quint64(1) << FieldCount()) - 1; }
    // Drops the written values; FWritten becomes 0.
    void ResetBuffer();
    bool WrittenKeysDiffer(const std::vector<int> &keys) const;

    bool ViewIsFiltered() const { return FFiltered && !FFilterExpression.IsEmpty(); }
    const TViewIndex &View() const { return ViewIsFiltered() ? FFilteredView : FAll; }
    TViewIndex &View() { return ViewIsFiltered() ? FFilteredView : FAll; }
    bool PassesFilter(int slot) const;
    TRecordOrder Order() const { return TRecordOrder(FStore, FFieldDefs, FSortFields); }
    TRecordOrder OwnOrder() const { return TRecordOrder(FStore, FFieldDefs, FOwnSortFields); }
    std::vector<int> ParseFieldList(const QString &names) const;

    void CheckBrowseMode();
    void RequireEditing(const char *operation) const;
    void StartInsert(bool append);
    void PostInsert();
    void PostEdit();

    // Adds slots new to the store to an index ordered by `less`, in one pass over it.
    static void MergeIntoView(TViewIndex &view, std::vector<int> newSlots, const TRecordOrder &less);
    void RebuildAll();
    void RebuildView();
    void MoveCursorTo(int position);
    void GoToPosition(int position);
    void CursorToFirst();
    void KeepCursorOn(int slot);
    void SetCursorAfterRemoval(int position);
    void Notify(int what);

    std::vector<TFieldDef> FFieldDefs;
    TRecordStore FStore;

    TViewIndex FAll;            // every record, in view order
    TViewIndex FFilteredView;   // the records that pass the filter, when one is active

    QString FIndexFieldNames;
    QStringList FIndexDefs;
    std::vector<int> FSortFields;
    std::vector<int> FOwnSortFields;    // those of FIndexFieldNamesForSort

    TAppendOrder FAppendOrder;
    QString FFilter;
    TFilterExpression FFilterExpression;
    bool FFiltered = false;
    TFilterOptions FFilterOptions;

    TDataSetState FState = TDataSetState::dsBrowse;
    int FCursor = -1;           // position in the view, -1 when the view is empty
    int FCursorSlot = -1;
    bool FBof = true;
    bool FEof = true;
    std::vector<TFieldValue> FBuffer;   // written fields of the record being edited or inserted
    quint64 FWritten = 0;
    bool FModified = false;
    int FInsertBefore = -1;     // slot the inserted record goes before, in insertion order
    int FCursorBeforeInsert = -1;

    TEventHandler FAfterPost;
    TEventHandler FAfterDelete;
    int FDisableCount = 0;
    int FPending = pendNone;
    quint64 FRevision;
    quint64 FContentRevision;

    TTableStateStacks FStateStacks;
};
