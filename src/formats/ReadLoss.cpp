/*
 * Builds the text shown to the user about what a read lost: each nonzero counter adds one
 * translated clause, and the clauses are joined with a separator and closed by a final full stop.
 */
#include "formats/ReadLoss.h"

#include "formats/TextEncoding.h"

#include <QStringList>
#include <QCoreApplication>

QString TReadLoss::Description(const TTextEncoding &encoding) const
{
    QStringList parts;
    if (UndecodableLines > 0)
        parts << QCoreApplication::translate("TReadLoss", "有 %1 行含有不能按 %2 编码原样读取的字节（第一处在第 %3 行）")
                     .arg(UndecodableLines)
                     .arg(encoding.DisplayName())
                     .arg(FirstUndecodableLine);
    if (NulCount > 0)
        parts << QCoreApplication::translate("TReadLoss", "删去了 %1 个空字符（NUL，第一个在第 %2 行）").arg(NulCount).arg(FirstNulLine);
    if (TruncatedLine > 0)
        parts << QCoreApplication::translate("TReadLoss", "文件末尾（第 %1 行）有一个不完整的字符，已被舍弃").arg(TruncatedLine);
    // With no clauses the result is an empty string, so a read that lost nothing shows no message.
    return parts.isEmpty() ? QString() : parts.join(QCoreApplication::translate("TReadLoss", "；")) + QCoreApplication::translate("TReadLoss", "。");
}
