#pragma once

#include <QPixmap>
#include <QString>

// The picture across the top of the time dialogs, drawn here so the program carries no image
// files: a timeline with a few subtitle blocks under the dialog's caption.
namespace TimeBanner {
inline constexpr int Width = 394;
inline constexpr int Height = 100;
QPixmap Draw(const QString &caption);
} // namespace TimeBanner
