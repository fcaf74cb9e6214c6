#pragma once

#include <QString>
#include <QtGlobal>

// Where each column of an event line stands, as declared by the events section's "Format"
// line; -1 for a column the script does not have.
class TSsaEventColumnIndexList {
public:
    static constexpr int ColumnCount = 12;

    TSsaEventColumnIndexList() { ResetIndex(); }

    qint32 Format() const { return FFormat; }
    void SetFormat(qint32 value) { FFormat = value; }
    qint32 Marked() const { return FMarked; }
    void SetMarked(qint32 value) { FMarked = value; }
    qint32 Layer() const { return FLayer; }
    void SetLayer(qint32 value) { FLayer = value; }
    qint32 TimeStart() const { return FTimeStart; }
    void SetTimeStart(qint32 value) { FTimeStart = value; }
    qint32 TimeEnd() const { return FTimeEnd; }
    void SetTimeEnd(qint32 value) { FTimeEnd = value; }
    qint32 Style() const { return FStyle; }
    void SetStyle(qint32 value) { FStyle = value; }
    qint32 Name() const { return FName; }
    void SetName(qint32 value) { FName = value; }
    qint32 MarginL() const { return FMarginL; }
    void SetMarginL(qint32 value) { FMarginL = value; }
    qint32 MarginR() const { return FMarginR; }
    void SetMarginR(qint32 value) { FMarginR = value; }
    qint32 MarginV() const { return FMarginV; }
    void SetMarginV(qint32 value) { FMarginV = value; }
    qint32 Effect() const { return FEffect; }
    void SetEffect(qint32 value) { FEffect = value; }
    qint32 Text() const { return FText; }
    void SetText(qint32 value) { FText = value; }

    // The columns in the order of the event table's fields, so a field's position in the
    // table is also its column's number here.
    qint32 Position(int column) const { return this->*Members[column]; }

    void ResetIndex();
    // Copies every position but Format's.
    void Assign(const TSsaEventColumnIndexList &source);
    // A column of a "Format" line by its name in any ASCII letter case; -1 for a name that
    // is not one of the recognised columns.
    qint32 getColumns(QStringView name) const;
    // Unrecognised names, "Marked" among them, are ignored.
    void setColumns(QStringView name, qint32 position);
    int AvailableColumnCount() const;

private:
    using TMember = qint32 TSsaEventColumnIndexList::*;
    static const TMember Members[ColumnCount];
    // The member a "Format" line's column name stands for, or null.
    static TMember MemberOfName(QStringView name);

    qint32 FFormat;
    qint32 FMarked;
    qint32 FLayer;
    qint32 FTimeStart;
    qint32 FTimeEnd;
    qint32 FStyle;
    qint32 FName;
    qint32 FMarginL;
    qint32 FMarginR;
    qint32 FMarginV;
    qint32 FEffect;
    qint32 FText;
};
