<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>ChineseConvertOptions</name>
    <message>
        <source>简体→繁体</source>
        <translation>Simplified → Traditional</translation>
    </message>
    <message>
        <source>繁体→简体</source>
        <translation>Traditional → Simplified</translation>
    </message>
    <message>
        <source>简体→台湾正体(含台湾用词)</source>
        <translation>Simplified → Taiwan Traditional (with Taiwan phrases)</translation>
    </message>
    <message>
        <source>台湾正体→简体(含大陆用词)</source>
        <translation>Taiwan Traditional → Simplified (with mainland phrases)</translation>
    </message>
    <message>
        <source>简体→香港繁体</source>
        <translation>Simplified → Hong Kong Traditional</translation>
    </message>
    <message>
        <source>香港繁体→简体</source>
        <translation>Hong Kong Traditional → Simplified</translation>
    </message>
</context>
<context>
    <name>CliHelp</name>
    <message>
        <source>用法：cuemill-cli 命令 [选项] 文件...

命令：
  convert [--to 格式] [--encoding 编码] [--shift ±时间] [--fps 帧率]
          [-o 文件 | --out-dir 目录] [--force] 文件...
      转换字幕格式。不给 -o 和 --out-dir 时写在原文件旁，扩展名换成目标格式的。
      --shift 平移所有字幕的时间，如 +1.5 或 -0:02.000。
      --fps 给没有帧率的 MicroDVD 文件指定帧率，也用于写出 MicroDVD。
      已有的文件不会被覆盖，除非给出 --force。
  check [限制...] 文件...
      按时间检查列出问题。限制：--min-duration 毫秒 --max-duration 毫秒
      --max-cps 字/秒 --max-cps-latin 字符/秒 --max-lines 行数
      --max-line 全角字数 --max-line-latin 半角字符数（0 关闭该项检查）
  info 文件...
      显示格式、编码、读取时的损失、字幕数和时间范围。

格式：%1

多个文件在所有处理器核上同时处理；运行超过一秒时在标准错误输出显示进度。
某个文件失败时报告原因并继续处理其余文件。

退出码：0 全部完成；1 发现问题（检查出错误，或文件没有被完整读出）；2 有文件处理失败。
</source>
        <translation>Usage: cuemill-cli COMMAND [OPTIONS] FILE...

Commands:
  convert [--to FORMAT] [--encoding ENC] [--shift ±TIME] [--fps N]
          [-o FILE | --out-dir DIR] [--force] FILE...
      Converts subtitle files. Without -o or --out-dir each file is written beside
      its source with the target format&apos;s extension.
      --shift moves every subtitle, e.g. +1.5 or -0:02.000.
      --fps gives MicroDVD files without a frame rate one, and is used to write MicroDVD.
      An existing file is never overwritten without --force.
  check [LIMITS...] FILE...
      Lists the timing checks&apos; problems. Limits: --min-duration MS --max-duration MS
      --max-cps N --max-cps-latin N --max-lines N --max-line N --max-line-latin N
      (0 turns a check off).
  info FILE...
      Shows format, encoding, what reading could not keep, subtitle count and time span.

Formats: %1

Files are processed on every core at once; runs longer than a second show progress
on standard error. A failing file is reported with its cause and the run goes on.

Exit status: 0 all done; 1 problems found (errors in check, or a file not read
completely); 2 some file failed.
</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>cuemill-cli：%1
</source>
        <translation>cuemill-cli: %1
</translation>
    </message>
</context>
<context>
    <name>CliJobs</name>
    <message>
        <source>%1：没有被完整读出：%2
</source>
        <translation>%1: not read completely: %2
</translation>
    </message>
    <message>
        <source>（用 --fps 指定）</source>
        <translation> (give one with --fps)</translation>
    </message>
    <message>
        <source>目标文件“%1”已存在，没有覆盖（用 --force 覆盖）</source>
        <translation>the target file “%1” exists and was not overwritten (use --force to overwrite)</translation>
    </message>
    <message>
        <source>%1：写成 %2 将丢弃：%3
</source>
        <translation>%1: writing %2 drops: %3
</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>error</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>warning</translation>
    </message>
    <message>
        <source>%1：%2 条字幕，%3 条有错误，%4 条有警告
</source>
        <translation>%1: %2 subtitles, %3 with errors, %4 with warnings
</translation>
    </message>
    <message>
        <source>%1
  格式：%2
  编码：%3
  读取损失：%4
  字幕数：%5
  时间范围：%6 - %7
</source>
        <translation>%1
  Format: %2
  Encoding: %3
  Lost in reading: %4
  Subtitles: %5
  Time span: %6 - %7
</translation>
    </message>
    <message>
        <source>无</source>
        <translation>None</translation>
    </message>
    <message>
        <source>%1：%2
</source>
        <translation>%1: %2
</translation>
    </message>
    <message>
        <source>；</source>
        <translation>; </translation>
    </message>
    <message>
        <source>%1:%2 %3 %4：%5
</source>
        <translation>%1:%2 %3 %4: %5
</translation>
    </message>
</context>
<context>
    <name>CutListFile</name>
    <message>
        <source>第 %1 行不是镜头切换的帧号或时间：%2</source>
        <translation>Line %1 is not the frame number or time of a shot change: %2</translation>
    </message>
    <message>
        <source>列表中是帧号，需先打开视频得知帧率才能读取。</source>
        <translation>The list gives frame numbers: open the video first, so that its frame rate is known.</translation>
    </message>
    <message>
        <source>无法读取镜头切换列表：%1（%2）</source>
        <translation>Cannot read the shot change list: %1 (%2)</translation>
    </message>
</context>
<context>
    <name>FileAccess</name>
    <message>
        <source>无法%1“%2”：它不是普通文件（而是文件夹、设备或管道）。</source>
        <translation>Cannot %1 “%2”: it is not a regular file (but a folder, a device or a pipe).</translation>
    </message>
    <message>
        <source>无法保存文件“%1”：%2。%3（系统信息：%4）</source>
        <translation>Cannot save the file “%1”: %2. %3 (system message: %4)</translation>
    </message>
    <message>
        <source>原文件未被改动。</source>
        <translation>The original file was not changed.</translation>
    </message>
    <message>
        <source>文件没有建立。</source>
        <translation>The file was not created.</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>open</translation>
    </message>
    <message>
        <source>无法打开文件“%1”：%2</source>
        <translation>Cannot open the file “%1”: %2</translation>
    </message>
    <message>
        <source>无法读取文件“%1”：%2</source>
        <translation>Cannot read the file “%1”: %2</translation>
    </message>
    <message>
        <source>无法读取文件“%1”</source>
        <translation>Cannot read the file “%1”</translation>
    </message>
    <message>
        <source>保存到</source>
        <translation>save to</translation>
    </message>
    <message>
        <source>磁盘空间已满</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>超出了磁盘配额</source>
        <translation>the disk quota is exceeded</translation>
    </message>
    <message>
        <source>文件超出了系统允许的大小</source>
        <translation>the file is larger than the system allows</translation>
    </message>
    <message>
        <source>文件所在的文件系统是只读的</source>
        <translation>the file system of the file is read-only</translation>
    </message>
    <message>
        <source>没有写入这个文件或其所在文件夹的权限</source>
        <translation>no permission to write the file or its folder</translation>
    </message>
    <message>
        <source>文件已被锁定为不可更改，或没有操作权限</source>
        <translation>the file is locked against changes, or the operation is not permitted</translation>
    </message>
    <message>
        <source>文件正被其他程序使用</source>
        <translation>the file is in use by another program</translation>
    </message>
    <message>
        <source>文件所在的文件夹不存在</source>
        <translation>the folder of the file does not exist</translation>
    </message>
    <message>
        <source>路径中有一部分不是文件夹</source>
        <translation>part of the path is not a folder</translation>
    </message>
    <message>
        <source>文件名或路径太长</source>
        <translation>the file name or path is too long</translation>
    </message>
    <message>
        <source>这是一个文件夹</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>设备读写出错</source>
        <translation>the device reported an input/output error</translation>
    </message>
    <message>
        <source>系统报告了错误（代码 %1）</source>
        <translation>the system reported an error (code %1)</translation>
    </message>
</context>
<context>
    <name>FileTypes</name>
    <message>
        <source>导入</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>支持的字幕文件</source>
        <translation>Supported subtitle files</translation>
    </message>
    <message>
        <source>所有文件</source>
        <translation>All files</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>打开视频</source>
        <translation>Open Video</translation>
    </message>
    <message>
        <source>视频文件</source>
        <translation>Video files</translation>
    </message>
    <message>
        <source>音频文件</source>
        <translation>Audio files</translation>
    </message>
    <message>
        <source>所有支持的字幕</source>
        <translation>All supported subtitles</translation>
    </message>
    <message>
        <source>SRT字幕</source>
        <translation>SRT subtitles</translation>
    </message>
    <message>
        <source>SSA字幕</source>
        <translation>SSA subtitles</translation>
    </message>
    <message>
        <source>文本文件</source>
        <translation>Text files</translation>
    </message>
    <message>
        <source>SRT 字幕</source>
        <translation>SRT subtitles</translation>
    </message>
    <message>
        <source>SSA/ASS 字幕</source>
        <translation>SSA/ASS subtitles</translation>
    </message>
    <message>
        <source>WebVTT 字幕</source>
        <translation>WebVTT subtitles</translation>
    </message>
    <message>
        <source>TTML/DFXP 字幕</source>
        <translation>TTML/DFXP subtitles</translation>
    </message>
    <message>
        <source>YouTube SBV 字幕</source>
        <translation>YouTube SBV subtitles</translation>
    </message>
    <message>
        <source>LRC 歌词</source>
        <translation>LRC lyrics</translation>
    </message>
    <message>
        <source>BCC/JSON 字幕</source>
        <translation>BCC/JSON subtitles</translation>
    </message>
    <message>
        <source>MicroDVD 字幕</source>
        <translation>MicroDVD subtitles</translation>
    </message>
    <message>
        <source>SAMI 字幕</source>
        <translation>SAMI subtitles</translation>
    </message>
    <message>
        <source>导入镜头切换列表</source>
        <translation>Import Shot Change List</translation>
    </message>
    <message>
        <source>镜头切换列表</source>
        <translation>Shot change lists</translation>
    </message>
</context>
<context>
    <name>HistoryStep</name>
    <message>
        <source>新建</source>
        <translation>New</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>恢复</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>新增记录(后置)</source>
        <translation>Add Subtitle (After)</translation>
    </message>
    <message>
        <source>新增多条记录(后置)</source>
        <translation>Add Subtitles (After)</translation>
    </message>
    <message>
        <source>新增记录(前置)</source>
        <translation>Add Subtitle (Before)</translation>
    </message>
    <message>
        <source>新增多条记录(前置)</source>
        <translation>Add Subtitles (Before)</translation>
    </message>
    <message>
        <source>整理序号</source>
        <translation>Renumber</translation>
    </message>
    <message>
        <source>平移时间</source>
        <translation>Shift Times</translation>
    </message>
    <message>
        <source>伸缩起始时间</source>
        <translation>Stretch Start Times</translation>
    </message>
    <message>
        <source>伸缩结束时间</source>
        <translation>Stretch End Times</translation>
    </message>
    <message>
        <source>时间轴缩放</source>
        <translation>Scale Timeline</translation>
    </message>
    <message>
        <source>按播放器时间平移</source>
        <translation>Shift to Player Time</translation>
    </message>
    <message>
        <source>添加前缀后缀</source>
        <translation>Add Prefix/Suffix</translation>
    </message>
    <message>
        <source>删除前缀后缀</source>
        <translation>Remove Prefix/Suffix</translation>
    </message>
    <message>
        <source>删除前后n个字符</source>
        <translation>Delete First/Last n Characters</translation>
    </message>
    <message>
        <source>清除空白文本</source>
        <translation>Trim White Space</translation>
    </message>
    <message>
        <source>删除空字幕</source>
        <translation>Delete Empty Subtitles</translation>
    </message>
    <message>
        <source>简繁转换</source>
        <translation>Chinese Conversion</translation>
    </message>
    <message>
        <source>替换一条</source>
        <translation>Replace One</translation>
    </message>
    <message>
        <source>替换全部</source>
        <translation>Replace All</translation>
    </message>
    <message>
        <source>组合为单行</source>
        <translation>Join as One Line</translation>
    </message>
    <message>
        <source>组合为多行</source>
        <translation>Join as Lines</translation>
    </message>
    <message>
        <source>拆分字幕</source>
        <translation>Split Subtitle</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>导入文本</source>
        <translation>Import Text</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>按顺序合成</source>
        <translation>Merge in Order</translation>
    </message>
    <message>
        <source>按字幕序号合成</source>
        <translation>Merge by Number</translation>
    </message>
    <message>
        <source>按起始时间合成</source>
        <translation>Merge by Start Time</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>新增为起始时间</source>
        <translation>Add at Player Time</translation>
    </message>
    <message>
        <source>设为起始时间</source>
        <translation>Set Start Time</translation>
    </message>
    <message>
        <source>设为结束时间</source>
        <translation>Set End Time</translation>
    </message>
    <message>
        <source>删除记录</source>
        <translation>Delete Subtitles</translation>
    </message>
    <message>
        <source>拖动调整时间</source>
        <translation>Drag Times</translation>
    </message>
    <message>
        <source>设为选区时间</source>
        <translation>Set Times to Selection</translation>
    </message>
    <message>
        <source>按选区新增字幕</source>
        <translation>Add Subtitle from Selection</translation>
    </message>
    <message>
        <source>对齐镜头切换</source>
        <translation>Snap to Shot Changes</translation>
    </message>
</context>
<context>
    <name>MainFileCommands</name>
    <message>
        <source>保存为“%1”时，以下内容将会丢失：

%2

仍然保存吗？</source>
        <translation>Saving as “%1” will lose the following:

%2

Save anyway?</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>PeakDecoder</name>
    <message>
        <source>音频解码在 %1 处停止（%2），之后没有波形。</source>
        <translation>Decoding the audio stopped at %1 (%2); there is no waveform after it.</translation>
    </message>
    <message>
        <source>音频在 %1 处中断（文件应长 %2），文件可能不完整。</source>
        <translation>The audio breaks off at %1 (the file should last %2); the file may be incomplete.</translation>
    </message>
    <message>
        <source>有 %1 段音频数据已损坏，无法解码（第一段在 %2 处）。</source>
        <translation>%1 pieces of audio data are damaged and cannot be decoded (the first at %2).</translation>
    </message>
</context>
<context>
    <name>SnapToShotCutsOptions</name>
    <message>
        <source> 帧</source>
        <translation> frames</translation>
    </message>
</context>
<context>
    <name>SubtitleFormat</name>
    <message>
        <source>所有支持的字幕 (%1);;</source>
        <translation>All supported subtitles (%1);;</translation>
    </message>
    <message>
        <source>;;所有文件 (*)</source>
        <translation>;;All files (*)</translation>
    </message>
</context>
<context>
    <name>TActionCommander</name>
    <message>
        <source>新建文件不能使用保存命令。请改用另存为命令。</source>
        <translation>A new file cannot be saved with Save. Please use Save As.</translation>
    </message>
    <message>
        <source>该文件打开时没有被完整读出，覆盖保存前需要先确认。请改用另存为命令。</source>
        <translation>This file was not read completely when it was opened; saving over it must be confirmed first. Please use Save As.</translation>
    </message>
</context>
<context>
    <name>TActionTable</name>
    <message>
        <source>，</source>
        <translation>, </translation>
    </message>
    <message>
        <source>常规</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>新建</source>
        <translation>New</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>按编码重新打开</source>
        <translation>Reopen with Encoding</translation>
    </message>
    <message>
        <source>以选定的编码重新读取当前文件</source>
        <translation>Read the current file again in the encoding chosen</translation>
    </message>
    <message>
        <source>按编码另存为</source>
        <translation>Save As with Encoding</translation>
    </message>
    <message>
        <source>以选定的编码另存为新文件</source>
        <translation>Save as a new file in the encoding chosen</translation>
    </message>
    <message>
        <source>打开视频</source>
        <translation>Open Video</translation>
    </message>
    <message>
        <source>关闭视频</source>
        <translation>Close Video</translation>
    </message>
    <message>
        <source>播放</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>快进</source>
        <translation>Fast Forward</translation>
    </message>
    <message>
        <source>快退</source>
        <translation>Rewind</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>自动同步字幕←视频</source>
        <translation>Auto Sync Subtitles ← Video</translation>
    </message>
    <message>
        <source>自动同步字幕→视频</source>
        <translation>Auto Sync Subtitles → Video</translation>
    </message>
    <message>
        <source>立即同步字幕←视频</source>
        <translation>Sync Subtitles ← Video Now</translation>
    </message>
    <message>
        <source>立即同步字幕←视频(Ctrl+←)</source>
        <translation>Sync subtitles ← video now (Ctrl+←)</translation>
    </message>
    <message>
        <source>立即同步字幕→视频</source>
        <translation>Sync Subtitles → Video Now</translation>
    </message>
    <message>
        <source>立即同步字幕→视频(Ctrl+→)</source>
        <translation>Sync subtitles → video now (Ctrl+→)</translation>
    </message>
    <message>
        <source>上次立即同步点 </source>
        <translation>Last Sync Point </translation>
    </message>
    <message>
        <source>上次立即同步点</source>
        <translation>Last Sync Point</translation>
    </message>
    <message>
        <source>新增记录</source>
        <translation>Add Subtitle</translation>
    </message>
    <message>
        <source>新增记录(前置)</source>
        <translation>Add Subtitle (Before)</translation>
    </message>
    <message>
        <source>新增为起始时间</source>
        <translation>Add at Player Time</translation>
    </message>
    <message>
        <source>新增记录，并将播放器时间作为起始时间</source>
        <translation>Add a subtitle that starts at the player&apos;s time</translation>
    </message>
    <message>
        <source>设为起始时间</source>
        <translation>Set Start Time</translation>
    </message>
    <message>
        <source>将当前记录的开始时间设为播放器时间</source>
        <translation>Set the current subtitle&apos;s start time to the player&apos;s time</translation>
    </message>
    <message>
        <source>设置为结束时间</source>
        <translation>Set End Time</translation>
    </message>
    <message>
        <source>将当前记录的结束时间设为播放器时间</source>
        <translation>Set the current subtitle&apos;s end time to the player&apos;s time</translation>
    </message>
    <message>
        <source>设为结束时间并下移</source>
        <translation>Set End Time and Go Down</translation>
    </message>
    <message>
        <source>将当前记录的结束时间设为播放器时间，并将光标移动到下一条字幕</source>
        <translation>Set the current subtitle&apos;s end time to the player&apos;s time and move to the next subtitle</translation>
    </message>
    <message>
        <source>提交更改</source>
        <translation>Commit Changes</translation>
    </message>
    <message>
        <source>确认当前记录的修改</source>
        <translation>Confirm the changes to the current subtitle</translation>
    </message>
    <message>
        <source>取消更改</source>
        <translation>Cancel Changes</translation>
    </message>
    <message>
        <source>取消当前记录的修改</source>
        <translation>Discard the changes to the current subtitle</translation>
    </message>
    <message>
        <source>删除记录</source>
        <translation>Delete Subtitles</translation>
    </message>
    <message>
        <source>删除多条选定的记录</source>
        <translation>Delete the selected subtitles</translation>
    </message>
    <message>
        <source>自动保存</source>
        <translation>Auto Save</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>调整</source>
        <translation>Timing</translation>
    </message>
    <message>
        <source>整理序号</source>
        <translation>Renumber</translation>
    </message>
    <message>
        <source>平移时间</source>
        <translation>Shift Times</translation>
    </message>
    <message>
        <source>伸缩起始时间</source>
        <translation>Stretch Start Times</translation>
    </message>
    <message>
        <source>伸缩终止时间</source>
        <translation>Stretch End Times</translation>
    </message>
    <message>
        <source>时间轴缩放</source>
        <translation>Scale Timeline</translation>
    </message>
    <message>
        <source>平移当前</source>
        <translation>Shift Current</translation>
    </message>
    <message>
        <source>平移第一条到当前</source>
        <translation>Shift First to Current</translation>
    </message>
    <message>
        <source>平移当前到最后一条</source>
        <translation>Shift Current to Last</translation>
    </message>
    <message>
        <source>平移选中记录</source>
        <translation>Shift Selected</translation>
    </message>
    <message>
        <source>平移全部</source>
        <translation>Shift All</translation>
    </message>
    <message>
        <source>组合拆分</source>
        <translation>Join/Split</translation>
    </message>
    <message>
        <source>组合选中记录</source>
        <translation>Join Selected</translation>
    </message>
    <message>
        <source>向上组合</source>
        <translation>Join with Previous</translation>
    </message>
    <message>
        <source>向下组合</source>
        <translation>Join with Next</translation>
    </message>
    <message>
        <source>拆分当前字幕</source>
        <translation>Split the current subtitle</translation>
    </message>
    <message>
        <source>文本处理</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>添加前缀后缀</source>
        <translation>Add Prefix/Suffix</translation>
    </message>
    <message>
        <source>删除前缀后缀</source>
        <translation>Remove Prefix/Suffix</translation>
    </message>
    <message>
        <source>删除前后n个字符</source>
        <translation>Delete First/Last n Characters</translation>
    </message>
    <message>
        <source>清除空白文本</source>
        <translation>Trim White Space</translation>
    </message>
    <message>
        <source>清除字幕文本两边的空白或空行</source>
        <translation>Remove white space or empty lines around the subtitles&apos; text</translation>
    </message>
    <message>
        <source>删除空字幕</source>
        <translation>Delete Empty Subtitles</translation>
    </message>
    <message>
        <source>删除没有内容的字幕</source>
        <translation>Delete subtitles without text</translation>
    </message>
    <message>
        <source>简→繁</source>
        <translation>Simp. → Trad.</translation>
    </message>
    <message>
        <source>把简体中文转换为繁体中文</source>
        <translation>Convert Simplified Chinese to Traditional Chinese</translation>
    </message>
    <message>
        <source>繁→简</source>
        <translation>Trad. → Simp.</translation>
    </message>
    <message>
        <source>把繁体中文转换为简体中文</source>
        <translation>Convert Traditional Chinese to Simplified Chinese</translation>
    </message>
    <message>
        <source>简→台湾正体</source>
        <translation>Simp. → Taiwan</translation>
    </message>
    <message>
        <source>把简体中文转换为台湾正体，并换用台湾常用词语(如 软件→軟體)</source>
        <translation>Convert Simplified Chinese to Taiwan Traditional, with the words used in Taiwan</translation>
    </message>
    <message>
        <source>台湾正体→简</source>
        <translation>Taiwan → Simp.</translation>
    </message>
    <message>
        <source>把台湾正体转换为简体中文，并换用大陆常用词语(如 軟體→软件)</source>
        <translation>Convert Taiwan Traditional to Simplified Chinese, with the words used on the mainland</translation>
    </message>
    <message>
        <source>简→香港繁体</source>
        <translation>Simp. → Hong Kong</translation>
    </message>
    <message>
        <source>把简体中文转换为香港繁体</source>
        <translation>Convert Simplified Chinese to Hong Kong Traditional</translation>
    </message>
    <message>
        <source>香港繁体→简</source>
        <translation>Hong Kong → Simp.</translation>
    </message>
    <message>
        <source>把香港繁体转换为简体中文</source>
        <translation>Convert Hong Kong Traditional to Simplified Chinese</translation>
    </message>
    <message>
        <source>查找替换</source>
        <translation>Find/Replace</translation>
    </message>
    <message>
        <source>筛选</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>清除筛选</source>
        <translation>Clear Filter</translation>
    </message>
    <message>
        <source>查找第一个</source>
        <translation>Find First</translation>
    </message>
    <message>
        <source>查找最后一个</source>
        <translation>Find Last</translation>
    </message>
    <message>
        <source>向前查找</source>
        <translation>Find Previous</translation>
    </message>
    <message>
        <source>向前查找(Shift+↑)</source>
        <translation>Find previous (Shift+↑)</translation>
    </message>
    <message>
        <source>向后查找</source>
        <translation>Find Next</translation>
    </message>
    <message>
        <source>向后查找(Shift+↓)</source>
        <translation>Find next (Shift+↓)</translation>
    </message>
    <message>
        <source>替换</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>全部替换</source>
        <translation>Replace All</translation>
    </message>
    <message>
        <source>导入导出</source>
        <translation>Import/Export</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>将外部字幕追加到当前编辑环境中</source>
        <translation>Append subtitles from another file to the ones being edited</translation>
    </message>
    <message>
        <source>导入文本</source>
        <translation>Import Text</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>按顺序合成</source>
        <translation>Merge in Order</translation>
    </message>
    <message>
        <source>对每条字幕按顺序与导入文件组合</source>
        <translation>Join each subtitle with the imported file&apos;s subtitle in the same place</translation>
    </message>
    <message>
        <source>按字幕序号合成</source>
        <translation>Merge by Number</translation>
    </message>
    <message>
        <source>对每条字幕按序号与导入文件组合</source>
        <translation>Join each subtitle with the imported file&apos;s subtitle of the same number</translation>
    </message>
    <message>
        <source>按起始时间合成</source>
        <translation>Merge by Start Time</translation>
    </message>
    <message>
        <source>对每条字幕按起始时间与导入文件组合</source>
        <translation>Join each subtitle with the imported file&apos;s subtitle of the same start time</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>字幕编辑器主页</source>
        <translation>Cuemill Home Page</translation>
    </message>
    <message>
        <source>Tarnwick主页</source>
        <translation>Tarnwick Home Page</translation>
    </message>
    <message>
        <source>快捷键</source>
        <translation>Keyboard Shortcuts</translation>
    </message>
    <message>
        <source>列出全部命令的快捷键</source>
        <translation>List the keys of every command</translation>
    </message>
    <message>
        <source>移动光标</source>
        <translation>Cursor</translation>
    </message>
    <message>
        <source>光标上移</source>
        <translation>Cursor Up</translation>
    </message>
    <message>
        <source>光标上移(Ctrl+↑)</source>
        <translation>Cursor up (Ctrl+↑)</translation>
    </message>
    <message>
        <source>光标下移</source>
        <translation>Cursor Down</translation>
    </message>
    <message>
        <source>光标下移(Ctrl+↓)</source>
        <translation>Cursor down (Ctrl+↓)</translation>
    </message>
    <message>
        <source>时间检查</source>
        <translation>Timing Checks</translation>
    </message>
    <message>
        <source>上一个问题</source>
        <translation>Previous Problem</translation>
    </message>
    <message>
        <source>转到上一条时间或文本有问题的字幕(Shift+F9)</source>
        <translation>Go to the previous subtitle with a timing or text problem (Shift+F9)</translation>
    </message>
    <message>
        <source>下一个问题</source>
        <translation>Next Problem</translation>
    </message>
    <message>
        <source>转到下一条时间或文本有问题的字幕(F9)</source>
        <translation>Go to the next subtitle with a timing or text problem (F9)</translation>
    </message>
    <message>
        <source>时长与字速</source>
        <translation>Duration and Speed</translation>
    </message>
    <message>
        <source>显示或隐藏每条字幕的时长和每秒字数</source>
        <translation>Show or hide each subtitle&apos;s duration and characters per second</translation>
    </message>
    <message>
        <source>播放控制</source>
        <translation>Playback</translation>
    </message>
    <message>
        <source>播放/暂停</source>
        <translation>Play/Pause</translation>
    </message>
    <message>
        <source>播放或暂停视频</source>
        <translation>Play or pause the video</translation>
    </message>
    <message>
        <source>上一帧</source>
        <translation>Previous Frame</translation>
    </message>
    <message>
        <source>后退一帧并暂停</source>
        <translation>Step one frame back and pause</translation>
    </message>
    <message>
        <source>下一帧</source>
        <translation>Next Frame</translation>
    </message>
    <message>
        <source>前进一帧并暂停</source>
        <translation>Step one frame forward and pause</translation>
    </message>
    <message>
        <source>后退0.1秒</source>
        <translation>Back 0.1 s</translation>
    </message>
    <message>
        <source>前进0.1秒</source>
        <translation>Forward 0.1 s</translation>
    </message>
    <message>
        <source>后退1秒</source>
        <translation>Back 1 s</translation>
    </message>
    <message>
        <source>前进1秒</source>
        <translation>Forward 1 s</translation>
    </message>
    <message>
        <source>后退5秒</source>
        <translation>Back 5 s</translation>
    </message>
    <message>
        <source>前进5秒</source>
        <translation>Forward 5 s</translation>
    </message>
    <message>
        <source>播放当前字幕</source>
        <translation>Play Current Subtitle</translation>
    </message>
    <message>
        <source>从当前字幕的起始时间播放到终止时间</source>
        <translation>Play from the current subtitle&apos;s start time to its end time</translation>
    </message>
    <message>
        <source>播放起始前0.5秒</source>
        <translation>Play 0.5 s Before Start</translation>
    </message>
    <message>
        <source>播放当前字幕起始时间之前的0.5秒</source>
        <translation>Play the 0.5 seconds before the current subtitle&apos;s start time</translation>
    </message>
    <message>
        <source>播放结束后0.5秒</source>
        <translation>Play 0.5 s After End</translation>
    </message>
    <message>
        <source>播放当前字幕终止时间之后的0.5秒</source>
        <translation>Play the 0.5 seconds after the current subtitle&apos;s end time</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>语言 / Language</source>
        <translation>Language / 语言</translation>
    </message>
    <message>
        <source>选择界面的语言：中文或 English</source>
        <translation>Choose the language of the interface</translation>
    </message>
    <message>
        <source>镜头切换</source>
        <translation>Shot Changes</translation>
    </message>
    <message>
        <source>上一个镜头切换</source>
        <translation>Previous Shot Change</translation>
    </message>
    <message>
        <source>播放器转到上一个镜头切换</source>
        <translation>Move the player to the previous shot change</translation>
    </message>
    <message>
        <source>下一个镜头切换</source>
        <translation>Next Shot Change</translation>
    </message>
    <message>
        <source>播放器转到下一个镜头切换</source>
        <translation>Move the player to the next shot change</translation>
    </message>
    <message>
        <source>对齐镜头切换</source>
        <translation>Snap to Shot Changes</translation>
    </message>
    <message>
        <source>把靠近镜头切换的起止时间对齐到镜头切换</source>
        <translation>Snap start and end times near a shot change onto it</translation>
    </message>
    <message>
        <source>导入镜头切换列表</source>
        <translation>Import Shot Change List</translation>
    </message>
    <message>
        <source>从其他工具导出的列表（帧号或时间，每行一个）读入镜头切换</source>
        <translation>Read shot changes from a list another tool exported (frame numbers or times, one per line)</translation>
    </message>
    <message>
        <source>检测镜头切换</source>
        <translation>Detect Shot Changes</translation>
    </message>
    <message>
        <source>在后台查找视频的镜头切换</source>
        <translation>Find the video&apos;s shot changes in the background</translation>
    </message>
    <message>
        <source>显示波形</source>
        <translation>Show Waveform</translation>
    </message>
    <message>
        <source>显示或隐藏视频声音的波形</source>
        <translation>Show or hide the waveform of the video&apos;s sound</translation>
    </message>
</context>
<context>
    <name>TApplicationMenu</name>
    <message>
        <source>合并导入</source>
        <translation>Merge Import</translation>
    </message>
    <message>
        <source>最近打开的项目</source>
        <translation>Recent Files</translation>
    </message>
</context>
<context>
    <name>TAudioTrack</name>
    <message>
        <source> (%1, %2 声道)</source>
        <translation> (%1, %2 channels)</translation>
    </message>
</context>
<context>
    <name>TBccSubTitleData</name>
    <message>
        <source>第 %1 行：JSON 无法读出（%2）。</source>
        <translation type="vanished">Line %1: the JSON cannot be read (%2).</translation>
    </message>
    <message>
        <source>第 1 行：不是含有“body”数组的 JSON 字幕。</source>
        <translation>Line 1: not JSON subtitles with a “body” array.</translation>
    </message>
    <message>
        <source>第 %1 条字幕</source>
        <translation>Subtitle %1</translation>
    </message>
    <message>
        <source>缺少“from”“to”或“content”</source>
        <translation>“from”, “to” or “content” is missing</translation>
    </message>
    <message>
        <source>%1 条字幕中的样式标记（JSON 字幕只有纯文本，标记将作为文字写出）</source>
        <translation>style tags in %1 subtitles (JSON subtitles hold plain text; the tags are written as text)</translation>
    </message>
    <message>
        <source>JSON 字幕文件的其他键（字体、颜色等）</source>
        <translation>the other keys of the JSON subtitle file (font, colour and so on)</translation>
    </message>
    <message>
        <source>JSON 字幕中每条字幕的其他键（如 location）</source>
        <translation>the other keys of each subtitle in the JSON file (such as location)</translation>
    </message>
</context>
<context>
    <name>TChineseConverter</name>
    <message>
        <source>简繁转换配置 %1 的分词方式不受支持。</source>
        <translation>The word segmentation of the Chinese conversion configuration %1 is not supported.</translation>
    </message>
    <message>
        <source>无法加载简繁转换词典 %1：%2</source>
        <translation>Cannot load the Chinese conversion dictionary %1: %2</translation>
    </message>
</context>
<context>
    <name>TCliOptions</name>
    <message>
        <source>未知的命令“%1”（可用：convert、check、info；--help 查看说明）</source>
        <translation>unknown command “%1” (available: convert, check, info; see --help)</translation>
    </message>
    <message>
        <source>选项 %1 缺少值</source>
        <translation>option %1 needs a value</translation>
    </message>
    <message>
        <source>未知的格式“%1”</source>
        <translation>unknown format “%1”</translation>
    </message>
    <message>
        <source>未知的编码“%1”</source>
        <translation>unknown encoding “%1”</translation>
    </message>
    <message>
        <source>无法读出平移时间“%1”（例如 +1.5、-0:02.000）</source>
        <translation>cannot read the shift time “%1” (for example +1.5 or -0:02.000)</translation>
    </message>
    <message>
        <source>无法读出帧率“%1”</source>
        <translation>cannot read the frame rate “%1”</translation>
    </message>
    <message>
        <source>无法使用选项 %1 %2</source>
        <translation>cannot use the option %1 %2</translation>
    </message>
    <message>
        <source>没有给出文件</source>
        <translation>no file given</translation>
    </message>
    <message>
        <source>-o 与 --out-dir 只能选一个</source>
        <translation>give -o or --out-dir, not both</translation>
    </message>
    <message>
        <source>-o 只能用于一个文件；多个文件请用 --out-dir</source>
        <translation>-o takes one file only; for several files use --out-dir</translation>
    </message>
    <message>
        <source>需要用 --to 或 -o 指定目标格式</source>
        <translation>give the target format with --to or -o</translation>
    </message>
</context>
<context>
    <name>TDirectionGroup</name>
    <message>
        <source>←向前</source>
        <translation>← Earlier</translation>
    </message>
    <message>
        <source>向后→</source>
        <translation>Later →</translation>
    </message>
</context>
<context>
    <name>TEditPanel</name>
    <message>
        <source>起始时间</source>
        <translation>Start Time</translation>
    </message>
    <message>
        <source>终止时间</source>
        <translation>End Time</translation>
    </message>
    <message>
        <source>内容</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>起始时间-1秒</source>
        <translation>Start −1 s</translation>
    </message>
    <message>
        <source>起始时间+1秒</source>
        <translation>Start +1 s</translation>
    </message>
    <message>
        <source>起始时间-0.1秒</source>
        <translation>Start −0.1 s</translation>
    </message>
    <message>
        <source>起始时间+0.1秒</source>
        <translation>Start +0.1 s</translation>
    </message>
    <message>
        <source>终止时间+1秒</source>
        <translation>End +1 s</translation>
    </message>
    <message>
        <source>终止时间-0.1秒</source>
        <translation>End −0.1 s</translation>
    </message>
    <message>
        <source>终止时间+0.1秒</source>
        <translation>End +0.1 s</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>TEncodingDialog</name>
    <message>
        <source>编码：</source>
        <translation>Encoding:</translation>
    </message>
    <message>
        <source>按此编码可以完整读出文件。</source>
        <translation>The file reads completely in this encoding.</translation>
    </message>
    <message>
        <source>按此编码读取：</source>
        <translation>Read in this encoding: </translation>
    </message>
</context>
<context>
    <name>TFileNameField</name>
    <message>
        <source>选择...</source>
        <translation>Browse...</translation>
    </message>
</context>
<context>
    <name>TFileReading</name>
    <message>
        <source>文件中有文本，但没有读出任何字幕（也许它不是 SRT 字幕文件，或者编码不对）。</source>
        <translation>The file has text, but no subtitles could be read from it (perhaps it is not an SRT file, or the encoding is wrong).</translation>
    </message>
</context>
<context>
    <name>TFormatProblems</name>
    <message>
        <source>有 %1 处无法读出的内容，已跳过</source>
        <translation>%1 unreadable parts were skipped</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>（</source>
        <translation> (</translation>
    </message>
    <message>
        <source>；</source>
        <translation>; </translation>
    </message>
    <message>
        <source>；……</source>
        <translation>; …</translation>
    </message>
    <message>
        <source>）。</source>
        <translation>).</translation>
    </message>
</context>
<context>
    <name>TFormatSubTitleData</name>
    <message>
        <source>无法以 %1 编码保存文件“%2”：%3。文件未被改动。</source>
        <translation>Cannot save the file “%2” in the %1 encoding: %3. The file was not changed.</translation>
    </message>
    <message>
        <source>第 %1 行</source>
        <translation>Line %1</translation>
    </message>
    <message>
        <source>“%1”：%2</source>
        <translation>“%1”: %2</translation>
    </message>
</context>
<context>
    <name>THistoryList</name>
    <message>
        <source>(无历史记录)</source>
        <translation>(no history)</translation>
    </message>
</context>
<context>
    <name>THistoryTableModel</name>
    <message>
        <source>序号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>步骤</source>
        <translation>Step</translation>
    </message>
</context>
<context>
    <name>TIniFile</name>
    <message>
        <source>无法创建配置文件“%1”：%2</source>
        <translation>Cannot create the settings file “%1”: %2</translation>
    </message>
    <message>
        <source>无法写入配置文件“%1”：%2</source>
        <translation>Cannot write the settings file “%1”: %2</translation>
    </message>
    <message>
        <source>无法保存配置文件“%1”：%2</source>
        <translation>Cannot save the settings file “%1”: %2</translation>
    </message>
</context>
<context>
    <name>TJsonReader</name>
    <message>
        <source>第 %1 行：JSON 无法读出（%2）。</source>
        <translation>Line %1: the JSON cannot be read (%2).</translation>
    </message>
    <message>
        <source>此处应为“%1”</source>
        <translation>“%1” expected here</translation>
    </message>
    <message>
        <source>文件在“%1”之前结束</source>
        <translation>the file ends before “%1”</translation>
    </message>
    <message>
        <source>“\u”后应为四位十六进制数</source>
        <translation>four hexadecimal digits expected after “\u”</translation>
    </message>
    <message>
        <source>字符串没有结束</source>
        <translation>unterminated string</translation>
    </message>
    <message>
        <source>字符串中有控制字符</source>
        <translation>control character in a string</translation>
    </message>
    <message>
        <source>无法识别的转义</source>
        <translation>unknown escape</translation>
    </message>
    <message>
        <source>数字无法识别</source>
        <translation>unreadable number</translation>
    </message>
    <message>
        <source>值无法识别</source>
        <translation>unreadable value</translation>
    </message>
    <message>
        <source>嵌套过深</source>
        <translation>nested too deeply</translation>
    </message>
    <message>
        <source>文件在值之前结束</source>
        <translation>the file ends before a value</translation>
    </message>
    <message>
        <source>JSON 结束后还有内容</source>
        <translation>text after the end of the JSON</translation>
    </message>
</context>
<context>
    <name>TLanguageDialog</name>
    <message>
        <source>语言 / Language</source>
        <translation>Language / 语言</translation>
    </message>
</context>
<context>
    <name>TLineList</name>
    <message>
        <source>文本过大：超过 4G 个字符</source>
        <translation>The text is too large: more than 4G characters</translation>
    </message>
</context>
<context>
    <name>TLrcSubTitleData</name>
    <message>
        <source>没有时间标签</source>
        <translation>no time tag</translation>
    </message>
    <message>
        <source>%1 条字幕中的换行（LRC 每行一句，换行变为空格）</source>
        <translation>line breaks in %1 subtitles (LRC has one line per subtitle; breaks become spaces)</translation>
    </message>
    <message>
        <source>%1 条字幕与下一条重叠部分的结束时间（LRC 一行在下一行开始时结束）</source>
        <translation>the end times of %1 subtitles that overlap the next (an LRC line ends when the next one starts)</translation>
    </message>
    <message>
        <source>毫秒精度（LRC 的时间精确到百分之一秒）</source>
        <translation>millisecond precision (LRC times are in hundredths of a second)</translation>
    </message>
    <message>
        <source>LRC 的标签（[ti:]、[ar:] 等）</source>
        <translation>LRC tags ([ti:], [ar:] and so on)</translation>
    </message>
</context>
<context>
    <name>TMediaInput</name>
    <message>
        <source>媒体文件不存在：%1</source>
        <translation>The media file does not exist: %1</translation>
    </message>
    <message>
        <source>媒体文件是空的：%1</source>
        <translation>The media file is empty: %1</translation>
    </message>
    <message>
        <source>无法打开媒体文件：%1（%2）</source>
        <translation>Cannot open the media file: %1 (%2)</translation>
    </message>
    <message>
        <source>无法读取媒体文件：%1（%2）</source>
        <translation>Cannot read the media file: %1 (%2)</translation>
    </message>
    <message>
        <source>此媒体文件没有音轨：%1</source>
        <translation>This media file has no audio track: %1</translation>
    </message>
    <message>
        <source>此媒体文件没有视频：%1</source>
        <translation>This media file has no video: %1</translation>
    </message>
    <message>
        <source>视频</source>
        <translation>video</translation>
    </message>
    <message>
        <source>音轨</source>
        <translation>audio track</translation>
    </message>
    <message>
        <source>无法解码此%1（编码 %2）：%3</source>
        <translation>Cannot decode this %1 (codec %2): %3</translation>
    </message>
    <message>
        <source>无法解码此%1：%2（%3）</source>
        <translation>Cannot decode this %1: %2 (%3)</translation>
    </message>
</context>
<context>
    <name>TMicroDvdSubTitleData</name>
    <message>
        <source>第 1 行：MicroDVD 文件没有给出帧率（第一行不是“{1}{1}帧率”），需要指定帧率才能换算时间。</source>
        <translation>Line 1: the MicroDVD file gives no frame rate (its first line is not “{1}{1}frame rate”); a frame rate is needed to work out the times.</translation>
    </message>
    <message>
        <source>不是“{开始帧}{结束帧}文字”</source>
        <translation>not “{start frame}{end frame}text”</translation>
    </message>
    <message>
        <source>%1 条字幕中不是整行的样式标记（MicroDVD 的样式按行设定）</source>
        <translation>style tags that do not cover whole lines in %1 subtitles (MicroDVD sets styles per line)</translation>
    </message>
    <message>
        <source>毫秒精度（MicroDVD 的时间按帧记录）</source>
        <translation>millisecond precision (MicroDVD counts time in frames)</translation>
    </message>
    <message>
        <source>MicroDVD 的控制代码（颜色、字体等）</source>
        <translation>MicroDVD control codes (colour, font and so on)</translation>
    </message>
</context>
<context>
    <name>TOperationGroup</name>
    <message>
        <source>操作</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TPeakDecoder</name>
    <message>
        <source>音轨的采样率无效：%1</source>
        <translation>The audio track&apos;s sample rate is invalid: %1</translation>
    </message>
</context>
<context>
    <name>TPlayerControls</name>
    <message>
        <source>播放</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>播放位置</source>
        <translation>Playback position</translation>
    </message>
    <message>
        <source>静音</source>
        <translation>Mute</translation>
    </message>
    <message>
        <source>音量</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Pause</translation>
    </message>
</context>
<context>
    <name>TQtMediaPlayer</name>
    <message>
        <source>找不到视频文件“%1”。</source>
        <translation>The video file “%1” cannot be found.</translation>
    </message>
    <message>
        <source>文件中没有可以播放的画面或声音。</source>
        <translation>The file has no picture or sound that can be played.</translation>
    </message>
    <message>
        <source>无法打开视频“%1”：
%2</source>
        <translation>Cannot open the video “%1”:
%2</translation>
    </message>
    <message>
        <source>文件无法播放。</source>
        <translation>The file cannot be played.</translation>
    </message>
    <message>
        <source>%1 秒内没有加载完成。</source>
        <translation>It did not finish loading within %1 seconds.</translation>
    </message>
    <message>
        <source>播放视频“%1”时出错：
%2</source>
        <translation>Error while playing the video “%1”:
%2</translation>
    </message>
</context>
<context>
    <name>TQuickAccessBar</name>
    <message>
        <source>常用</source>
        <translation>Quick Access</translation>
    </message>
</context>
<context>
    <name>TReadLoss</name>
    <message>
        <source>有 %1 行含有不能按 %2 编码原样读取的字节（第一处在第 %3 行）</source>
        <translation>%1 lines hold bytes that cannot be read as they are in the %2 encoding (the first on line %3)</translation>
    </message>
    <message>
        <source>删去了 %1 个空字符（NUL，第一个在第 %2 行）</source>
        <translation>%1 null characters (NUL) were removed (the first on line %2)</translation>
    </message>
    <message>
        <source>文件末尾（第 %1 行）有一个不完整的字符，已被舍弃</source>
        <translation>an incomplete character at the end of the file (line %1) was dropped</translation>
    </message>
    <message>
        <source>；</source>
        <translation>; </translation>
    </message>
    <message>
        <source>。</source>
        <translation>.</translation>
    </message>
</context>
<context>
    <name>TRegexRunLimit</name>
    <message>
        <source>正则表达式过于复杂：匹配超过 %1 秒仍未完成，已停止，字幕没有改变。请简化表达式。</source>
        <translation>The regular expression is too complex: matching had not finished after %1 seconds and was stopped; the subtitles were not changed. Please simplify the expression.</translation>
    </message>
    <message>
        <source>正则表达式的匹配已取消，字幕没有改变。</source>
        <translation>Regular expression matching was cancelled; the subtitles were not changed.</translation>
    </message>
</context>
<context>
    <name>TRibbon</name>
    <message>
        <source>包含</source>
        <translation>Contains</translation>
    </message>
    <message>
        <source>以...开头</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>以...结尾</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>正则表达式</source>
        <translation>Regular expression</translation>
    </message>
    <message>
        <source>查找方式</source>
        <translation>Match</translation>
    </message>
    <message>
        <source>查找内容</source>
        <translation>Find what</translation>
    </message>
    <message>
        <source>区分大小写</source>
        <translation>Match case</translation>
    </message>
    <message>
        <source>替换内容</source>
        <translation>Replace with</translation>
    </message>
    <message>
        <source>筛选操作</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>选项</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>敏捷筛选</source>
        <translation>Filter as You Type</translation>
    </message>
</context>
<context>
    <name>TRibbonLayout</name>
    <message>
        <source>字幕文件</source>
        <translation>Subtitle File</translation>
    </message>
    <message>
        <source>参考视频文件</source>
        <translation>Reference Video</translation>
    </message>
    <message>
        <source>关闭退出</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>设为结束时间</source>
        <translation>Set End Time</translation>
    </message>
    <message>
        <source>编辑常用</source>
        <translation>Editing</translation>
    </message>
    <message>
        <source>同步</source>
        <translation>Sync</translation>
    </message>
    <message>
        <source>播放控制</source>
        <translation>Playback</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>按播放器时间平移</source>
        <translation>Shift to Player Time</translation>
    </message>
    <message>
        <source>时间检查</source>
        <translation>Timing Checks</translation>
    </message>
    <message>
        <source>组合为单行</source>
        <translation>Join as One Line</translation>
    </message>
    <message>
        <source>组合为多行</source>
        <translation>Join as Lines</translation>
    </message>
    <message>
        <source>拆分</source>
        <translation>Split</translation>
    </message>
    <message>
        <source>前缀后缀</source>
        <translation>Prefix and Suffix</translation>
    </message>
    <message>
        <source>空白清除</source>
        <translation>White Space</translation>
    </message>
    <message>
        <source>简繁转换</source>
        <translation>Chinese Conversion</translation>
    </message>
    <message>
        <source>筛选与查找</source>
        <translation>Filter and Find</translation>
    </message>
    <message>
        <source>替换</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>导入导出</source>
        <translation>Import/Export</translation>
    </message>
    <message>
        <source>合成导入</source>
        <translation>Merge</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>常规</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>调整</source>
        <translation>Timing</translation>
    </message>
    <message>
        <source>组合拆分</source>
        <translation>Join/Split</translation>
    </message>
    <message>
        <source>文本处理</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>查找替换</source>
        <translation>Find/Replace</translation>
    </message>
    <message>
        <source>镜头切换</source>
        <translation>Shot Changes</translation>
    </message>
</context>
<context>
    <name>TRunProgressWatch</name>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TSamiSubTitleData</name>
    <message>
        <source>没有“&lt;SAMI&gt;”</source>
        <translation>no “&lt;SAMI&gt;”</translation>
    </message>
    <message>
        <source>&lt;SYNC&gt; 没有开始时间</source>
        <translation>&lt;SYNC&gt; without a start time</translation>
    </message>
    <message>
        <source>SAMI 的样式与语言类别</source>
        <translation>SAMI styles and language classes</translation>
    </message>
</context>
<context>
    <name>TSbvSubTitleData</name>
    <message>
        <source>不是“开始,结束”时间行</source>
        <translation>not a “start,end” time line</translation>
    </message>
    <message>
        <source>%1 条字幕中的空行（SBV 的字幕内不能有空行）</source>
        <translation>empty lines in %1 subtitles (an SBV subtitle cannot hold an empty line)</translation>
    </message>
</context>
<context>
    <name>TScopeGroup</name>
    <message>
        <source>范围</source>
        <translation>Range</translation>
    </message>
    <message>
        <source>选中记录</source>
        <translation>Selected subtitles</translation>
    </message>
    <message>
        <source>全部(或已筛选全部)</source>
        <translation>All (or all filtered)</translation>
    </message>
    <message>
        <source>第一条到当前</source>
        <translation>First to current</translation>
    </message>
    <message>
        <source>当前到最后一条</source>
        <translation>Current to last</translation>
    </message>
</context>
<context>
    <name>TShortcutListDialog</name>
    <message>
        <source>快捷键</source>
        <translation>Keyboard Shortcuts</translation>
    </message>
    <message>
        <source>分类</source>
        <translation>Category</translation>
    </message>
    <message>
        <source>命令</source>
        <translation>Command</translation>
    </message>
    <message>
        <source>，</source>
        <translation>, </translation>
    </message>
    <message>
        <source>字幕表格</source>
        <translation>Subtitle grid</translation>
    </message>
    <message>
        <source>播放/暂停（未编辑单元格时）</source>
        <translation>Play/pause (when not editing a cell)</translation>
    </message>
    <message>
        <source>从最后一列转到编辑区</source>
        <translation>From the last column to the edit panel</translation>
    </message>
    <message>
        <source>编辑区</source>
        <translation>Edit panel</translation>
    </message>
    <message>
        <source>转到下一个编辑框，文本框之后回到字幕表格</source>
        <translation>To the next field; after the text box, back to the subtitle grid</translation>
    </message>
    <message>
        <source>文本框首行/末行的向前/向后查找</source>
        <translation>Find previous/next from the first/last line of the text box</translation>
    </message>
    <message>
        <source>Shift+↑，Shift+↓</source>
        <translation>Shift+↑, Shift+↓</translation>
    </message>
    <message>
        <source>查找替换</source>
        <translation>Find/Replace</translation>
    </message>
    <message>
        <source>筛选（筛选框中）</source>
        <translation>Filter (in the filter box)</translation>
    </message>
</context>
<context>
    <name>TShotCutWing</name>
    <message>
        <source>起止时间在镜头切换前后 %1 帧内时对齐到镜头切换，结束时间在镜头切换前 %2 帧</source>
        <translation>Times within %1 frames of a shot change snap onto it; end times stop %2 frames before it</translation>
    </message>
    <message>
        <source>镜头切换：检测中 %1%</source>
        <translation>Shot changes: detecting %1%</translation>
    </message>
    <message>
        <source>镜头切换：检测中…</source>
        <translation>Shot changes: detecting…</translation>
    </message>
    <message>
        <source>镜头切换：</source>
        <translation>Shot changes: </translation>
    </message>
    <message>
        <source>镜头切换：未检测</source>
        <translation>Shot changes: not detected</translation>
    </message>
    <message>
        <source>镜头切换：%1 处</source>
        <translation>Shot changes: %1</translation>
    </message>
    <message>
        <source>（导入 %1）</source>
        <translation> (%1 imported)</translation>
    </message>
    <message>
        <source>后面没有镜头切换了</source>
        <translation>No more shot changes after this</translation>
    </message>
    <message>
        <source>前面没有镜头切换了</source>
        <translation>No more shot changes before this</translation>
    </message>
    <message>
        <source>对齐镜头切换</source>
        <translation>Snap to Shot Changes</translation>
    </message>
    <message>
        <source>所选范围内没有靠近镜头切换的起止时间，没有改动。</source>
        <translation>No start or end time in the range chosen is near a shot change; nothing was changed.</translation>
    </message>
    <message>
        <source>已对齐 %1 处时间</source>
        <translation>%1 times snapped</translation>
    </message>
    <message>
        <source>“%1”太大，不是镜头切换列表。</source>
        <translation>“%1” is too large to be a shot change list.</translation>
    </message>
    <message>
        <source>无法导入镜头切换列表“%1”：%2</source>
        <translation>Cannot import the shot change list “%1”: %2</translation>
    </message>
    <message>
        <source>“%1”中没有镜头切换的帧号或时间。</source>
        <translation>“%1” holds no frame numbers or times of shot changes.</translation>
    </message>
    <message>
        <source>导入镜头切换列表</source>
        <translation>Import Shot Change List</translation>
    </message>
    <message>
        <source>列表中有 %1 处镜头切换。
与检测到的镜头切换合并吗？选择“否”则只用列表中的镜头切换。</source>
        <translation>The list holds %1 shot changes.
Merge them with the ones detected? “No” uses only the list&apos;s shot changes.</translation>
    </message>
    <message>
        <source>已导入 %1 处镜头切换</source>
        <translation>%1 shot changes imported</translation>
    </message>
</context>
<context>
    <name>TShotDetector</name>
    <message>
        <source>视频解码在 %1 处停止（%2），之后的镜头切换未找到。</source>
        <translation>Decoding the video stopped at %1 (%2); shot changes after it were not found.</translation>
    </message>
    <message>
        <source>有 %1 段视频数据已损坏，无法解码，其中的镜头切换可能缺失。</source>
        <translation>%1 pieces of video data are damaged and cannot be decoded; shot changes in them may be missing.</translation>
    </message>
</context>
<context>
    <name>TShotLoader</name>
    <message>
        <source>镜头切换检测已取消。</source>
        <translation>Shot change detection was cancelled.</translation>
    </message>
</context>
<context>
    <name>TSrtActionCommander</name>
    <message>
        <source>新建文件还没有读过任何文件，无法重新打开。</source>
        <translation>A new file has not been read from any file and cannot be reopened.</translation>
    </message>
    <message>
        <source>没有第 %1 条字幕。</source>
        <translation>There is no subtitle %1.</translation>
    </message>
</context>
<context>
    <name>TSubTitleGrid</name>
    <message>
        <source>(无字幕数据)</source>
        <translation>(no subtitles)</translation>
    </message>
    <message>
        <source>(筛选条件隐藏了全部 %1 条字幕，清除筛选可再显示)</source>
        <translation>(the filter hides all %1 subtitles; clear the filter to show them again)</translation>
    </message>
</context>
<context>
    <name>TSubTitleTableModel</name>
    <message>
        <source>序号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>起始时间</source>
        <translation>Start Time</translation>
    </message>
    <message>
        <source>终止时间</source>
        <translation>End Time</translation>
    </message>
    <message>
        <source>内容</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>时长 · 字/秒</source>
        <translation>Duration · CPS</translation>
    </message>
</context>
<context>
    <name>TTextEncoder</name>
    <message>
        <source>第 %1 行的字符 %2 无法用该编码表示</source>
        <translation>the character %2 on line %1 cannot be written in this encoding</translation>
    </message>
    <message>
        <source>第 %1 行含有无法用该编码表示的字符</source>
        <translation>line %1 holds characters that cannot be written in this encoding</translation>
    </message>
    <message>
        <source>文本含有无法用该编码表示的字符</source>
        <translation>the text holds characters that cannot be written in this encoding</translation>
    </message>
    <message>
        <source>“%1”（%2）</source>
        <translation>“%1” (%2)</translation>
    </message>
</context>
<context>
    <name>TTextEncoding</name>
    <message>
        <source>简体中文（GB18030）</source>
        <translation>Chinese Simplified (GB18030)</translation>
    </message>
    <message>
        <source>繁体中文（Big5）</source>
        <translation>Chinese Traditional (Big5)</translation>
    </message>
    <message>
        <source>繁体中文（Big5-HKSCS）</source>
        <translation>Chinese Traditional (Big5-HKSCS)</translation>
    </message>
    <message>
        <source>日文（Shift-JIS）</source>
        <translation>Japanese (Shift-JIS)</translation>
    </message>
    <message>
        <source>日文（EUC-JP）</source>
        <translation>Japanese (EUC-JP)</translation>
    </message>
    <message>
        <source>韩文（EUC-KR）</source>
        <translation>Korean (EUC-KR)</translation>
    </message>
    <message>
        <source>中欧（Windows-1250）</source>
        <translation>Central European (Windows-1250)</translation>
    </message>
    <message>
        <source>西里尔文（Windows-1251）</source>
        <translation>Cyrillic (Windows-1251)</translation>
    </message>
    <message>
        <source>西欧（Windows-1252）</source>
        <translation>Western European (Windows-1252)</translation>
    </message>
    <message>
        <source>希腊文（Windows-1253）</source>
        <translation>Greek (Windows-1253)</translation>
    </message>
    <message>
        <source>土耳其文（Windows-1254）</source>
        <translation>Turkish (Windows-1254)</translation>
    </message>
    <message>
        <source>希伯来文（Windows-1255）</source>
        <translation>Hebrew (Windows-1255)</translation>
    </message>
    <message>
        <source>阿拉伯文（Windows-1256）</source>
        <translation>Arabic (Windows-1256)</translation>
    </message>
    <message>
        <source>波罗的海文（Windows-1257）</source>
        <translation>Baltic (Windows-1257)</translation>
    </message>
    <message>
        <source>越南文（Windows-1258）</source>
        <translation>Vietnamese (Windows-1258)</translation>
    </message>
    <message>
        <source>泰文（Windows-874）</source>
        <translation>Thai (Windows-874)</translation>
    </message>
    <message>
        <source>西欧（ISO-8859-1）</source>
        <translation>Western European (ISO-8859-1)</translation>
    </message>
    <message>
        <source>中欧（ISO-8859-2）</source>
        <translation>Central European (ISO-8859-2)</translation>
    </message>
    <message>
        <source>南欧（ISO-8859-3）</source>
        <translation>South European (ISO-8859-3)</translation>
    </message>
    <message>
        <source>北欧（ISO-8859-4）</source>
        <translation>North European (ISO-8859-4)</translation>
    </message>
    <message>
        <source>西里尔文（ISO-8859-5）</source>
        <translation>Cyrillic (ISO-8859-5)</translation>
    </message>
    <message>
        <source>阿拉伯文（ISO-8859-6）</source>
        <translation>Arabic (ISO-8859-6)</translation>
    </message>
    <message>
        <source>希腊文（ISO-8859-7）</source>
        <translation>Greek (ISO-8859-7)</translation>
    </message>
    <message>
        <source>希伯来文（ISO-8859-8）</source>
        <translation>Hebrew (ISO-8859-8)</translation>
    </message>
    <message>
        <source>土耳其文（ISO-8859-9）</source>
        <translation>Turkish (ISO-8859-9)</translation>
    </message>
    <message>
        <source>北欧（ISO-8859-10）</source>
        <translation>Nordic (ISO-8859-10)</translation>
    </message>
    <message>
        <source>泰文（ISO-8859-11）</source>
        <translation>Thai (ISO-8859-11)</translation>
    </message>
    <message>
        <source>波罗的海文（ISO-8859-13）</source>
        <translation>Baltic (ISO-8859-13)</translation>
    </message>
    <message>
        <source>凯尔特文（ISO-8859-14）</source>
        <translation>Celtic (ISO-8859-14)</translation>
    </message>
    <message>
        <source>西欧（ISO-8859-15）</source>
        <translation>Western European (ISO-8859-15)</translation>
    </message>
    <message>
        <source>东南欧（ISO-8859-16）</source>
        <translation>South-Eastern European (ISO-8859-16)</translation>
    </message>
    <message>
        <source>西里尔文（KOI8-R）</source>
        <translation>Cyrillic (KOI8-R)</translation>
    </message>
    <message>
        <source>西里尔文（KOI8-U）</source>
        <translation>Cyrillic (KOI8-U)</translation>
    </message>
    <message>
        <source>UTF-8（带 BOM）</source>
        <translation>UTF-8 (with BOM)</translation>
    </message>
    <message>
        <source>不支持的编码“%1”</source>
        <translation>Unsupported encoding “%1”</translation>
    </message>
    <message>
        <source>Unicode（%1）</source>
        <translation>Unicode (%1)</translation>
    </message>
</context>
<context>
    <name>TTextLines</name>
    <message>
        <source>无法以 %1 编码保存文本：%2。</source>
        <translation>Cannot save the text in the %1 encoding: %2.</translation>
    </message>
    <message>
        <source>无法以 %1 编码保存文件“%2”：%3。文件未被改动。</source>
        <translation>Cannot save the file “%2” in the %1 encoding: %3. The file was not changed.</translation>
    </message>
</context>
<context>
    <name>TTimeEdit</name>
    <message>
        <source>时间不能为空。</source>
        <translation>The time cannot be empty.</translation>
    </message>
    <message>
        <source>“%1”不是完整的时间。</source>
        <translation>“%1” is not a complete time.</translation>
    </message>
    <message>
        <source>请按 00:00:00,000（时:分:秒,毫秒）的格式输入，分和秒不超过 59；按 Esc 键恢复原值。</source>
        <translation>Please enter it as 00:00:00,000 (hours:minutes:seconds,milliseconds), minutes and seconds no more than 59; press Esc to restore the value.</translation>
    </message>
</context>
<context>
    <name>TTtmlSubTitleData</name>
    <message>
        <source>第 %1 行：文件含有文档类型定义（DTD），为防止实体展开，不予读取。</source>
        <translation>Line %1: the file holds a document type definition (DTD); it is not read, to guard against entity expansion.</translation>
    </message>
    <message>
        <source>未定义的实体“&amp;%1;”</source>
        <translation>undefined entity “&amp;%1;”</translation>
    </message>
    <message>
        <source>第 %1 行：根元素不是 &lt;tt&gt;，不是 TTML 文档。</source>
        <translation>Line %1: the root element is not &lt;tt&gt;; this is not a TTML document.</translation>
    </message>
    <message>
        <source>时间“%1”无法读出</source>
        <translation>the time “%1” cannot be read</translation>
    </message>
    <message>
        <source>段落没有结束时间</source>
        <translation>a paragraph without an end time</translation>
    </message>
    <message>
        <source>第 %1 行：XML 无法读出（%2）。</source>
        <translation>Line %1: the XML cannot be read (%2).</translation>
    </message>
    <message>
        <source>XML 无法读出（%1），其后的内容未读</source>
        <translation>the XML cannot be read (%1); what follows was not read</translation>
    </message>
    <message>
        <source>%1 条字幕中 &lt;i&gt;、&lt;b&gt;、&lt;u&gt; 以外的标记</source>
        <translation>tags other than &lt;i&gt;, &lt;b&gt; and &lt;u&gt; in %1 subtitles</translation>
    </message>
    <message>
        <source>%1 条字幕中 XML 不能容纳的控制字符</source>
        <translation>control characters XML cannot hold in %1 subtitles</translation>
    </message>
    <message>
        <source>TTML 的样式与区域（&lt;head&gt;）</source>
        <translation>TTML styles and regions (&lt;head&gt;)</translation>
    </message>
    <message>
        <source>TTML 段落的属性（style、region 等）</source>
        <translation>attributes of TTML paragraphs (style, region and so on)</translation>
    </message>
</context>
<context>
    <name>TUserRegex</name>
    <message>
        <source>正则表达式有误(第 %1 个字符处)：%2</source>
        <translation>Error in the regular expression (at character %1): %2</translation>
    </message>
</context>
<context>
    <name>TVideoFrameTimes</name>
    <message>
        <source>此媒体文件没有视频：%1</source>
        <translation>This media file has no video: %1</translation>
    </message>
</context>
<context>
    <name>TWaveformPane</name>
    <message>
        <source>拖动字幕的边缘或中间调整时间（按住 Shift 不吸附）；单击定位播放器。
在空白处拖动选择区间：N 按选区新增字幕，T 设为当前字幕的时间，P 播放选区。
滚轮滚动，Ctrl+滚轮或 +/- 缩放，0 显示全部，S 切换频谱。</source>
        <translation>Drag a subtitle&apos;s edges or middle to change its times (hold Shift not to snap); click to move the player.
Drag over empty space to select a span: N adds a subtitle from it, T gives its times to the current subtitle, P plays it.
The wheel scrolls; Ctrl+wheel or +/- zooms, 0 shows everything, S switches to the spectrogram.</translation>
    </message>
    <message>
        <source>音轨</source>
        <translation>audio track</translation>
    </message>
    <message>
        <source>频谱</source>
        <translation>Spectrum</translation>
    </message>
    <message>
        <source>在波形与频谱之间切换 (S)</source>
        <translation>Switch between waveform and spectrogram (S)</translation>
    </message>
    <message>
        <source>放大</source>
        <translation>Zoom In</translation>
    </message>
    <message>
        <source>放大 (+，Ctrl+滚轮)</source>
        <translation>Zoom in (+, Ctrl+wheel)</translation>
    </message>
    <message>
        <source>缩小</source>
        <translation>Zoom Out</translation>
    </message>
    <message>
        <source>缩小 (-)</source>
        <translation>Zoom out (-)</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>All</translation>
    </message>
    <message>
        <source>显示整部影片 (0)</source>
        <translation>Show the whole film (0)</translation>
    </message>
    <message>
        <source>隐藏</source>
        <translation>Hide</translation>
    </message>
    <message>
        <source>隐藏波形 (Ctrl+Shift+W 再显示)</source>
        <translation>Hide the waveform (Ctrl+Shift+W shows it again)</translation>
    </message>
    <message>
        <source>没有打开视频</source>
        <translation>No video open</translation>
    </message>
    <message>
        <source>正在读取音频… %1%</source>
        <translation>Reading the audio… %1%</translation>
    </message>
    <message>
        <source>正在读取音频…</source>
        <translation>Reading the audio…</translation>
    </message>
    <message>
        <source>音频 %1</source>
        <translation>Audio %1</translation>
    </message>
</context>
<context>
    <name>TWaveformWing</name>
    <message>
        <source>显示波形</source>
        <translation type="vanished">Show Waveform</translation>
    </message>
</context>
<context>
    <name>TWebVttSubTitleData</name>
    <message>
        <source>缺少“WEBVTT”文件头</source>
        <translation>the “WEBVTT” header is missing</translation>
    </message>
    <message>
        <source>既不是字幕也不是注释的段落，保留原样</source>
        <translation>a block that is neither a cue nor a note, kept as it is</translation>
    </message>
    <message>
        <source>时间无法读出</source>
        <translation>the times cannot be read</translation>
    </message>
    <message>
        <source>%1 条字幕中的空行（WebVTT 的字幕内不能有空行）</source>
        <translation>empty lines in %1 subtitles (a WebVTT cue cannot hold an empty line)</translation>
    </message>
    <message>
        <source>WebVTT 的字幕标识与位置设置</source>
        <translation>WebVTT cue identifiers and position settings</translation>
    </message>
    <message>
        <source>WebVTT 的 STYLE/REGION 块</source>
        <translation>WebVTT STYLE/REGION blocks</translation>
    </message>
    <message>
        <source>WebVTT 的 NOTE 注释</source>
        <translation>WebVTT NOTE comments</translation>
    </message>
</context>
<context>
    <name>TextEncoder</name>
    <message>
        <source>%1（不成对的代理项）</source>
        <translation>%1 (unpaired surrogate)</translation>
    </message>
</context>
<context>
    <name>TextLines</name>
    <message>
        <source>数据不是文本，无法读取。</source>
        <translation>The data is not text and cannot be read.</translation>
    </message>
    <message>
        <source>“%1”不是文本文件（其中有大量只在二进制文件中出现的控制字符），无法打开。</source>
        <translation>“%1” is not a text file (it holds many control characters found only in binary files) and cannot be opened.</translation>
    </message>
</context>
<context>
    <name>TfrmAbout</name>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Cuemill 字幕编辑器</source>
        <translation>Cuemill Subtitle Editor</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>版本 0.1</source>
        <translation>Version 0.1</translation>
    </message>
</context>
<context>
    <name>TfrmAddAffixOptions</name>
    <message>
        <source>添加前缀后缀</source>
        <translation>Add Prefix/Suffix</translation>
    </message>
    <message>
        <source>添加前缀</source>
        <translation>Add prefix</translation>
    </message>
    <message>
        <source>添加后缀</source>
        <translation>Add suffix</translation>
    </message>
</context>
<context>
    <name>TfrmChineseConvertOptions</name>
    <message>
        <source>简繁转换</source>
        <translation>Chinese Conversion</translation>
    </message>
    <message>
        <source>转换方式</source>
        <translation>Conversion</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>原文</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>转换后</source>
        <translation>Converted</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>预览中没有需要转换的字幕。</source>
        <translation>No subtitle in the preview needs converting.</translation>
    </message>
    <message>
        <source>将改变的前 %1 条字幕(序号为网格中的行号)。</source>
        <translation>The first %1 subtitles that will change (numbers are the grid&apos;s row numbers).</translation>
    </message>
</context>
<context>
    <name>TfrmCustomMain</name>
    <message>
        <source>F9 转到下一个问题，Shift+F9 转到上一个问题</source>
        <translation>F9 goes to the next problem, Shift+F9 to the previous one</translation>
    </message>
    <message>
        <source>历史</source>
        <translation>History</translation>
    </message>
</context>
<context>
    <name>TfrmDeleteAffixStringOptions</name>
    <message>
        <source>删除前后n个字符</source>
        <translation>Delete First/Last n Characters</translation>
    </message>
    <message>
        <source>删除前n个字符</source>
        <translation>Delete the first n characters</translation>
    </message>
    <message>
        <source>删除后n个字符</source>
        <translation>Delete the last n characters</translation>
    </message>
</context>
<context>
    <name>TfrmDeleteEmptyOptions</name>
    <message>
        <source>删除空白字幕</source>
        <translation>Delete Empty Subtitles</translation>
    </message>
    <message>
        <source>同时删除仅含空白字符的字幕</source>
        <translation>Also delete subtitles holding only white space</translation>
    </message>
    <message>
        <source>选项</source>
        <translation>Options</translation>
    </message>
</context>
<context>
    <name>TfrmExportOptions</name>
    <message>
        <source>导出</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>导出文件</source>
        <translation>Export file</translation>
    </message>
    <message>
        <source>编码</source>
        <translation>Encoding</translation>
    </message>
    <message>
        <source>请输入或选择要导出的文件名。</source>
        <translation>Please enter or choose the name of the file to export to.</translation>
    </message>
    <message>
        <source>文件“%1”已存在，要替换它吗？</source>
        <translation>The file “%1” already exists. Replace it?</translation>
    </message>
</context>
<context>
    <name>TfrmMain</name>
    <message>
        <source>时间检查：无问题</source>
        <translation>Timing checks: no problems</translation>
    </message>
    <message>
        <source>时间检查：%1 条有问题（错误 %2，警告 %3）</source>
        <translation>Timing checks: %1 subtitles with problems (%2 errors, %3 warnings)</translation>
    </message>
    <message>
        <source>删除空字幕</source>
        <translation>Delete Empty Subtitles</translation>
    </message>
    <message>
        <source>所选范围内没有空字幕，没有删除任何记录。</source>
        <translation>There are no empty subtitles in the range chosen; nothing was deleted.</translation>
    </message>
    <message>
        <source>删除记录</source>
        <translation>Delete Subtitles</translation>
    </message>
    <message>
        <source>确实要删除选定记录吗？</source>
        <translation>Delete the selected subtitles?</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>当前字幕已更改，是否保存？</source>
        <translation>The subtitles have changed. Save them?</translation>
    </message>
    <message>
        <source>未完整读出</source>
        <translation>Not read completely</translation>
    </message>
    <message>
        <source>“%1”没有被完整读出。

%2

如果文字显示为乱码，可以用“按编码重新打开”换一种编码。</source>
        <translation>“%1” was not read completely.

%2

If the text looks garbled, use “Reopen with Encoding” to try another encoding.</translation>
    </message>
    <message>
        <source>为保护原文件，覆盖保存前会先询问；也可以用“另存为”保存到新文件。</source>
        <translation>To protect the original file, you will be asked before it is saved over; you can also use “Save As” to save to a new file.</translation>
    </message>
    <message>
        <source>打开文件</source>
        <translation>Open File</translation>
    </message>
    <message>
        <source>“%1”打开时没有被完整读出：
%2

覆盖保存后，原文件中没有读出的内容将会丢失。

是：仍然覆盖原文件
否：另存为新文件
取消：不保存</source>
        <translation>“%1” was not read completely when it was opened:
%2

Saving over it loses what could not be read from the original file.

Yes: save over the original file anyway
No: save as a new file
Cancel: do not save</translation>
    </message>
    <message>
        <source>未命名</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>新建的字幕</source>
        <translation>new subtitles</translation>
    </message>
    <message>
        <source>上次编辑%1时程序没有正常退出，%2 自动保存了其中未保存的修改。

要恢复这些修改吗？选“否”将丢弃这份自动保存的副本。</source>
        <translation>The program did not close normally while %1 was being edited; at %2 it kept a copy of the unsaved changes.

Restore these changes? “No” discards the copy.</translation>
    </message>
    <message>
        <source>恢复未保存的修改</source>
        <translation>Restore Unsaved Changes</translation>
    </message>
    <message>
        <source>“%1”按帧记录时间，但没有给出帧率。
请输入视频的帧率：</source>
        <translation>“%1” counts time in frames but gives no frame rate.
Please enter the video&apos;s frame rate:</translation>
    </message>
    <message>
        <source>打开最近项目</source>
        <translation>Open Recent File</translation>
    </message>
    <message>
        <source>找不到文件，可能已被删除或移动。</source>
        <translation>The file cannot be found; it may have been deleted or moved.</translation>
    </message>
    <message>
        <source>-副本</source>
        <translation>-copy</translation>
    </message>
    <message>
        <source>按编码另存为</source>
        <translation>Save As with Encoding</translation>
    </message>
    <message>
        <source>按编码重新打开</source>
        <translation>Reopen with Encoding</translation>
    </message>
    <message>
        <source>新建的字幕还没有对应的文件，无法重新打开。</source>
        <translation>New subtitles have no file yet and cannot be reopened.</translation>
    </message>
    <message>
        <source>查找</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>找不到匹配项。</source>
        <translation>No match found.</translation>
    </message>
    <message>
        <source>已筛选：显示 %1 / %2 条</source>
        <translation>Filtered: showing %1 of %2</translation>
    </message>
    <message>
        <source>语言 / Language</source>
        <translation>Language / 语言</translation>
    </message>
    <message>
        <source>新的语言将在 Cuemill 重新启动后使用。现在重新启动吗？</source>
        <translation>The new language is used once Cuemill starts again. Restart now?</translation>
    </message>
    <message>
        <source>正在用正则表达式查找……</source>
        <translation>Searching with the regular expression…</translation>
    </message>
</context>
<context>
    <name>TfrmMergeOptions</name>
    <message>
        <source>合并导入</source>
        <translation>Merge Import</translation>
    </message>
    <message>
        <source>时间调整</source>
        <translation>Times</translation>
    </message>
    <message>
        <source>以编辑环境中的时间为准</source>
        <translation>Keep the times being edited</translation>
    </message>
    <message>
        <source>以导入数据的时间为准</source>
        <translation>Take the imported times</translation>
    </message>
    <message>
        <source>取两者的中间时间</source>
        <translation>Take the time halfway between them</translation>
    </message>
    <message>
        <source>分隔符</source>
        <translation>Separator</translation>
    </message>
    <message>
        <source>插入位置</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>插入到现有字幕之前</source>
        <translation>Before the existing text</translation>
    </message>
    <message>
        <source>追加到现有字幕之后</source>
        <translation>After the existing text</translation>
    </message>
    <message>
        <source>合并导入文件</source>
        <translation>File to merge</translation>
    </message>
    <message>
        <source>无</source>
        <translation>None</translation>
    </message>
    <message>
        <source>回车换行(13,10)</source>
        <translation>Line break (13,10)</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>匹配设置</source>
        <translation>Matching</translation>
    </message>
    <message>
        <source>导入不能匹配的记录</source>
        <translation>Import subtitles that match none</translation>
    </message>
    <message>
        <source>若导入数据中无法找到与现有字幕匹配的记录，则无法实施字幕合并，设置是否以追加方式导入到当前编辑环境中。</source>
        <translation>A subtitle of the imported file that matches no existing subtitle cannot be merged; choose whether it is appended to the subtitles being edited.</translation>
    </message>
    <message>
        <source>请输入或选择要合并导入的字幕文件。</source>
        <translation>Please enter or choose the subtitle file to merge.</translation>
    </message>
</context>
<context>
    <name>TfrmRemoveAffixOptions</name>
    <message>
        <source>删除前缀后缀</source>
        <translation>Remove Prefix/Suffix</translation>
    </message>
    <message>
        <source>忽略大小写</source>
        <translation>Ignore case</translation>
    </message>
    <message>
        <source>删除前缀</source>
        <translation>Remove prefix</translation>
    </message>
    <message>
        <source>删除后缀</source>
        <translation>Remove suffix</translation>
    </message>
    <message>
        <source>大小写</source>
        <translation>Case</translation>
    </message>
</context>
<context>
    <name>TfrmSnapToShotCutsOptions</name>
    <message>
        <source>对齐镜头切换</source>
        <translation>Snap to Shot Changes</translation>
    </message>
    <message>
        <source>吸附距离：</source>
        <translation>Snap distance:</translation>
    </message>
    <message>
        <source>结束时间提前：</source>
        <translation>End time before the cut:</translation>
    </message>
    <message>
        <source>对齐</source>
        <translation>Snap</translation>
    </message>
</context>
<context>
    <name>TfrmSplitOptions</name>
    <message>
        <source>(请添加拆分字幕)</source>
        <translation>(add the split pieces)</translation>
    </message>
    <message>
        <source>请逐一将光标移至要拆分的首段字幕末尾，然后单击“按光标拆分”。</source>
        <translation>Put the cursor at the end of the first piece, then click “Split at Cursor”; repeat for each piece.</translation>
    </message>
    <message>
        <source>拆分字幕</source>
        <translation>Split Subtitle</translation>
    </message>
    <message>
        <source>拆分的字幕</source>
        <translation>Split pieces</translation>
    </message>
    <message>
        <source>按光标拆分</source>
        <translation>Split at Cursor</translation>
    </message>
    <message>
        <source>拆分一行</source>
        <translation>Split a Line</translation>
    </message>
    <message>
        <source>拆分全部行</source>
        <translation>Split All Lines</translation>
    </message>
    <message>
        <source>按符号拆分一次</source>
        <translation>Split Once at Symbol</translation>
    </message>
    <message>
        <source>按符号拆分全部</source>
        <translation>Split All at Symbol</translation>
    </message>
    <message>
        <source>移除拆分</source>
        <translation>Remove Split</translation>
    </message>
    <message>
        <source>移除全部拆分</source>
        <translation>Remove All Splits</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>已拆分 %1 段</source>
        <translation>%1 pieces</translation>
    </message>
</context>
<context>
    <name>TfrmTextImportOptions</name>
    <message>
        <source>导入文本</source>
        <translation>Import Text</translation>
    </message>
    <message>
        <source>打开文件...</source>
        <translation>Open File...</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>全部为 00:00:00,000</source>
        <translation>All 00:00:00,000</translation>
    </message>
    <message>
        <source>从播放器位置起依次排列，每条为新字幕的默认时长（未打开视频时接在最后一条字幕之后）</source>
        <translation>One after another from the player&apos;s position, each as long as a new subtitle (after the last subtitle when no video is open)</translation>
    </message>
    <message>
        <source>分割选项</source>
        <translation>Splitting</translation>
    </message>
    <message>
        <source>每行作为一条字幕</source>
        <translation>Each line is a subtitle</translation>
    </message>
    <message>
        <source>使用空行作为字幕分隔符(空行不能含空格)</source>
        <translation>Empty lines separate subtitles (an empty line holds no spaces)</translation>
    </message>
    <message>
        <source>自定义字幕分隔符：</source>
        <translation>Custom separator:</translation>
    </message>
    <message>
        <source>无法完整读出文件“%1”：%2</source>
        <translation>Cannot read the file “%1” completely: %2</translation>
    </message>
</context>
<context>
    <name>TfrmTimeFromResizeOptions</name>
    <message>
        <source>伸缩起始时间</source>
        <translation>Stretch Start Times</translation>
    </message>
    <message>
        <source>伸缩方向</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>伸缩时间</source>
        <translation>Amount</translation>
    </message>
</context>
<context>
    <name>TfrmTimeMoveOptions</name>
    <message>
        <source>平移时间</source>
        <translation>Shift Times</translation>
    </message>
    <message>
        <source>平移方向</source>
        <translation>Direction</translation>
    </message>
</context>
<context>
    <name>TfrmTimeScaleOptions</name>
    <message>
        <source>时间轴缩放</source>
        <translation>Scale Timeline</translation>
    </message>
    <message>
        <source>调整第一条起始时间</source>
        <translation>New start time of the first</translation>
    </message>
    <message>
        <source>调整最后一条终止时间</source>
        <translation>New end time of the last</translation>
    </message>
    <message>
        <source>最后一条的终止时间必须晚于第一条的起始时间，请调整后再确定。</source>
        <translation>The end time of the last subtitle must be later than the start time of the first; please correct it before confirming.</translation>
    </message>
</context>
<context>
    <name>TfrmTimeToResizeOptions</name>
    <message>
        <source>伸缩终止时间</source>
        <translation>Stretch End Times</translation>
    </message>
    <message>
        <source>伸缩方向</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>伸缩时间</source>
        <translation>Amount</translation>
    </message>
</context>
<context>
    <name>TfrmTrimOptions</name>
    <message>
        <source>清除空白文本</source>
        <translation>Trim White Space</translation>
    </message>
    <message>
        <source>清除行首空白</source>
        <translation>Trim white space at line starts</translation>
    </message>
    <message>
        <source>清除行末空白</source>
        <translation>Trim white space at line ends</translation>
    </message>
    <message>
        <source>清除空白行</source>
        <translation>Remove blank lines</translation>
    </message>
    <message>
        <source>清除选项</source>
        <translation>Trim</translation>
    </message>
</context>
<context>
    <name>TimingChecks</name>
    <message>
        <source>终止时间不晚于起始时间</source>
        <translation>the end time is not later than the start time</translation>
    </message>
    <message>
        <source>与下一条字幕重叠 %1 秒</source>
        <translation>overlaps the next subtitle by %1 s</translation>
    </message>
    <message>
        <source>显示 %1 秒，短于最短的 %2 秒</source>
        <translation>shown for %1 s, shorter than the minimum of %2 s</translation>
    </message>
    <message>
        <source>显示 %1 秒，长于最长的 %2 秒</source>
        <translation>shown for %1 s, longer than the maximum of %2 s</translation>
    </message>
    <message>
        <source>阅读速度 %1 字/秒，超过上限 %2 字/秒</source>
        <translation>reading speed %1 characters/s, above the limit of %2 characters/s</translation>
    </message>
    <message>
        <source>共 %1 行，多于 %2 行</source>
        <translation>%1 lines, more than %2</translation>
    </message>
    <message>
        <source>第 %1 行过长（上限 %2 个全角或 %3 个半角字符）</source>
        <translation>line %1 is too long (at most %2 full-width or %3 half-width characters)</translation>
    </message>
    <message>
        <source>起始时间离镜头切换 %1 秒，未对齐</source>
        <translation>the start time is %1 s from a shot change and not on it</translation>
    </message>
    <message>
        <source>终止时间离镜头切换 %1 秒，未留出 %2 秒间隔</source>
        <translation>the end time is %1 s from a shot change, closer than the gap of %2 s</translation>
    </message>
</context>
</TS>
