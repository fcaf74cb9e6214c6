#include "core/TextArena.h"

#include "core/FieldValue.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {

constexpr qsizetype BlockCharacters = qsizetype(TextBlockBytes - sizeof(QArrayData)) / qsizetype(sizeof(char16_t));
// A text of more than a quarter of a block gets a string of its own, so that no block is
// left mostly empty.
constexpr qsizetype LargestShared = BlockCharacters / 4;

// A string whose storage is a block aligned to its size, which values of the table find from
// the address of a text in it. Its header is the one every string's storage has, and it is
// freed as any string's storage is, with free().
QString NewBlock()
{
    void *memory = std::aligned_alloc(TextBlockBytes, TextBlockBytes);
    if (!memory)
        throw std::bad_alloc();
    auto *header = static_cast<QTypedArrayData<char16_t> *>(memory);
    header->ref_.storeRelaxed(1);
    header->flags = {};
    header->alloc = BlockCharacters;
    auto *characters = reinterpret_cast<char16_t *>(static_cast<char *>(memory) + sizeof(QArrayData));
    return QString(QString::DataPointer(header, characters, BlockCharacters));
}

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
        FBlock = NewBlock();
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
