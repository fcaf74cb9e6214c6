#pragma once

// The file dialogs' type lists ("描述|*.a;*.b|..."), made from the list of subtitle formats,
// so a format added there appears in every dialog. The texts live as long as the program.
namespace SubtitleFileFilters {
// "所有支持的字幕", every format, then "所有文件".
const char *Open();
// Every format Save As writes by the chosen type: SRT first, scripts left out (Save As writes
// SRT under their names, as it always has).
const char *Save();
// SRT and SSA first, as before, then the other formats.
const char *Export();
} // namespace SubtitleFileFilters
