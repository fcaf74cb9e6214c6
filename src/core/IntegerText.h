#pragma once

#include <QStringView>
#include <QtGlobal>

namespace IntegerText {

// A whole decimal integer is an optional sign and ASCII digits, nothing else, not even
// blanks, and must fit in 32 bits. False, with `value` untouched, for anything else.
bool ToInt32(QStringView text, qint32 &value);

} // namespace IntegerText
