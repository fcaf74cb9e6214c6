#include "core/TextArena.h"

#include <algorithm>

namespace {

// 64 KB a block; a text of more than a quarter of it gets a string of its own, so that no
// block is left mostly empty.
constexpr qsizetype BlockCharacters = 32 * 1024;
constexpr qsizetype LargestShared = BlockCharacters / 4;

} // namespace

QString TTextArena::Copy(QStringView text)
{
    QString copy;
    std::copy(text.begin(), text.end(), Reserve(text.size(), copy));
    return copy;
}

QChar *TTextArena::Reserve(qsizetype size, QString &text)
{
    if (size == 0) {
        text = QString(QLatin1StringView(""));
        return nullptr;
    }
    if (size > LargestShared) {
        text = QString(size, Qt::Uninitialized);
        return text.data();
    }
    if (FBlock.isNull() || FUsed + size > FBlock.size()) {
        FBlock = QString(BlockCharacters, Qt::Uninitialized);
        FUsed = 0;
    }
    // Written through the block's own pointer: the strings already handed out share the block,
    // and asking it for writable data would copy it for them.
    auto *begin = reinterpret_cast<char16_t *>(const_cast<QChar *>(FBlock.constData())) + FUsed;
    QString::DataPointer shared = FBlock.data_ptr();
    shared.setBegin(begin);
    shared.size = size;
    text = QString(std::move(shared));
    FUsed += size;
    return reinterpret_cast<QChar *>(begin);
}
