#pragma once

#include <QString>

// A subtitle's text as rich text for display: the tags players honour, <i>, <b>, <u> and
// <font color="...">, become formatting; everything else, other tags included, shows as typed.
// Line breaks stay line breaks.
QString SubtitleToHtml(const QString &text);
