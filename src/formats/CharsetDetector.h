#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace CharsetDetector {

// The code page a statistical detector (uchardet) takes the bytes for, as a name the
// converters know; empty when it has no guess or guesses a Unicode form or plain ASCII,
// which are decided elsewhere.
QByteArray GuessCodePage(QByteArrayView bytes);

} // namespace CharsetDetector
