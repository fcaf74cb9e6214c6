#pragma once

#include <QByteArray>
#include <QFlags>
#include <QList>
#include <QString>

enum class TFilterOption { foCaseInsensitive = 0x1 };
Q_DECLARE_FLAGS(TFilterOptions, TFilterOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TFilterOptions)

struct TFilterParams {
    TFilterOptions FilterOptions;
    QString Filter;
    bool Filtered = false;
};

// Identifies one record for as long as it exists, however the view is sorted or filtered.
// Empty when there was no current record.
using TBookmark = QByteArray;
using TRecNoList = QList<int>;
