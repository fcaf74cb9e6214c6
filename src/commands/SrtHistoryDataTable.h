#pragma once

#include "core/DataTable.h"

// Field positions and names of the undo step table.
namespace SrtHistoryTable {
inline constexpr int FieldNo = 0;
inline constexpr int FieldDescription = 1;
inline constexpr int FieldEarlyRecNo = 2;
inline constexpr int FieldLaterRecNo = 3;

inline const QString FieldNameNo = QStringLiteral("no");
inline const QString FieldNameDescription = QStringLiteral("description");
inline const QString FieldNameEarlyRecNo = QStringLiteral("earlyrecno");
inline const QString FieldNameLaterRecNo = QStringLiteral("laterrecno");

inline constexpr int DescriptionSize = 10;
} // namespace SrtHistoryTable

// One row per undo step, in the order the steps were recorded: its number, what it did and
// which subtitle had the focus before it and should have it once the step is restored.
class TSrtHistoryDataTable : public TDataTable {
    Q_OBJECT

public:
    explicit TSrtHistoryDataTable(QObject *owner = nullptr);
    ~TSrtHistoryDataTable() override;

    qint32 CurrentNo();
    void SetCurrentNo(qint32 no);
    QString CurrentDescription();
    void SetCurrentDescription(const QString &description);
    qint32 CurrentEarlyRecNo();
    void SetCurrentEarlyRecNo(qint32 recNo);
    qint32 CurrentLaterRecNo();
    void SetCurrentLaterRecNo(qint32 recNo);

protected:
    void InitializeDataTable() override;
    void FinalizeDataTable() override;
};
