<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>ChoicesMenu</name>
    <message>
        <source>Shuffle Each Track Once</source>
        <translation>随机播放不重复</translation>
    </message>
    <message>
        <source>Shuffle Whole Folders</source>
        <translation>按文件夹随机播放</translation>
    </message>
    <message>
        <source>Show Track Changes</source>
        <translation>提示曲目切换</translation>
    </message>
    <message>
        <source>Resume Where I Left Off</source>
        <translation>从上次停止处继续</translation>
    </message>
    <message>
        <source>Stop After This Track</source>
        <translation>播完本曲后停止</translation>
    </message>
    <message>
        <source>Match Loudness</source>
        <translation>响度均衡</translation>
    </message>
    <message>
        <source>Play All Audio Formats</source>
        <translation>播放所有音频格式</translation>
    </message>
    <message>
        <source>Follow Folder Changes</source>
        <translation>跟踪文件夹的变化</translation>
    </message>
    <message>
        <source>Match Loudness (%1 of %2)</source>
        <translation>响度均衡（%1 / %2）</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>start or stop playing in the running player</source>
        <translation>让正在运行的播放器开始或停止播放</translation>
    </message>
    <message>
        <source>pause or resume the running player</source>
        <translation>暂停或继续正在运行的播放器</translation>
    </message>
    <message>
        <source>play the previous track in the running player</source>
        <translation>让正在运行的播放器播放上一首</translation>
    </message>
    <message>
        <source>play the next track in the running player</source>
        <translation>让正在运行的播放器播放下一首</translation>
    </message>
    <message>
        <source>show this help and end</source>
        <translation>显示此帮助并退出</translation>
    </message>
    <message>
        <source>show the version and end</source>
        <translation>显示版本信息并退出</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos; (see --help)</source>
        <translation>未知选项“%1”（参见 --help）</translation>
    </message>
    <message>
        <source>give one command at a time</source>
        <translation>一次只能给出一个命令</translation>
    </message>
    <message>
        <source>a command takes no files</source>
        <translation>命令不接受文件参数</translation>
    </message>
    <message>
        <source>an empty argument names no file; left out</source>
        <translation>空参数不是文件名；已忽略</translation>
    </message>
    <message>
        <source>Plinkora is not running</source>
        <translation>Plinkora 未在运行</translation>
    </message>
    <message>
        <source>the running Plinkora does not answer</source>
        <translation>正在运行的 Plinkora 没有响应</translation>
    </message>
    <message>
        <source>none of the files given can be played</source>
        <translation>给出的文件都无法播放</translation>
    </message>
    <message>
        <source>%1: no such file or folder; left out</source>
        <translation>%1：没有该文件或文件夹；已忽略</translation>
    </message>
    <message>
        <source>%1: neither a regular file nor a folder; left out</source>
        <translation>%1：既不是普通文件也不是文件夹；已忽略</translation>
    </message>
    <message>
        <source>measure the loudness of the files and folders given and print, for each file: LUFS, dBTP, track gain, folder gain (dB), path; tab-separated, &quot;-&quot; where unknown</source>
        <translation>测量给出的文件和文件夹的响度，并为每个文件输出：LUFS、dBTP、音轨增益、文件夹增益（dB）、路径；以制表符分隔，未知处为“-”</translation>
    </message>
    <message>
        <source>--measure-loudness needs files or folders to measure</source>
        <translation>--measure-loudness 需要给出要测量的文件或文件夹</translation>
    </message>
    <message>
        <source>%1: could not be measured (it cannot be decoded, has gone, or no decoder for its format is installed)</source>
        <translation>%1：无法测量（无法解码、文件已不存在，或未安装其格式的解码器）</translation>
    </message>
    <message>
        <source>Usage: plinkora [FILE | FOLDER]...
       plinkora %1
       plinkora --measure-loudness FILE | FOLDER...
Plays audio files, at random or in order. Files and folders given are added to the file list
as if dropped onto it, and the first audio file among them plays; a running player takes them
instead of a new one.
</source>
        <translation>用法：plinkora [文件 | 文件夹]...
      plinkora %1
      plinkora --measure-loudness 文件 | 文件夹...
随机或按顺序播放音频文件。给出的文件和文件夹会像拖放到文件列表上一样
被添加到列表中，并播放其中的第一个音频文件；若播放器已在运行，
则交由它处理，而不会启动新的播放器。
</translation>
    </message>
    <message>
        <source>%1: no audio files in this folder; left out</source>
        <translation>%1：此文件夹中没有音频文件；已忽略</translation>
    </message>
</context>
<context>
    <name>ErrorReport</name>
    <message>
        <source>Application Error</source>
        <translation>应用程序错误</translation>
    </message>
    <message>
        <source>at line %1</source>
        <translation>第 %1 行</translation>
    </message>
    <message>
        <source>Please email screenshot of this message to %1</source>
        <translation>请将此消息的截图通过电子邮件发送至 %1</translation>
    </message>
    <message>
        <source>Unexpected error</source>
        <translation>意外错误</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Add MP3 File(s)</source>
        <translation>添加 MP3 文件</translation>
    </message>
    <message>
        <source>Add All MP3 File(s) In Folder</source>
        <translation>添加文件夹中的所有 MP3</translation>
    </message>
    <message>
        <source>Clear List</source>
        <translation>清空列表</translation>
    </message>
    <message>
        <source>Load Sample/Example Files</source>
        <translation>加载示例文件</translation>
    </message>
    <message>
        <source>Add Folder(s)</source>
        <translation>添加文件夹</translation>
    </message>
    <message>
        <source>Add All Subfolders In Folder</source>
        <translation>添加文件夹中的所有子文件夹</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>Start Playing (%1)</source>
        <translation>开始播放 (%1)</translation>
    </message>
    <message>
        <source>Stop Playing (%1)</source>
        <translation>停止播放 (%1)</translation>
    </message>
    <message>
        <source>Pause (%1)</source>
        <translation>暂停 (%1)</translation>
    </message>
    <message>
        <source>Resume (%1)</source>
        <translation>继续 (%1)</translation>
    </message>
    <message>
        <source>Previous MP3 (%1)</source>
        <translation>上一个 MP3 (%1)</translation>
    </message>
    <message>
        <source>Next MP3 (%1)</source>
        <translation>下一个 MP3 (%1)</translation>
    </message>
    <message>
        <source>Random Option</source>
        <translation>播放顺序</translation>
    </message>
    <message>
        <source>Play randomly</source>
        <translation>随机播放</translation>
    </message>
    <message>
        <source>Play in order</source>
        <translation>顺序播放</translation>
    </message>
    <message>
        <source>Volume Control</source>
        <translation>音量控制</translation>
    </message>
    <message>
        <source>Volume Level = %1</source>
        <translation>音量 = %1</translation>
    </message>
    <message>
        <source>Min.</source>
        <translation>最小</translation>
    </message>
    <message>
        <source>Max.</source>
        <translation>最大</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Volume:</source>
        <translation>音量：</translation>
    </message>
    <message>
        <source>Balance:</source>
        <translation>平衡：</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>速度：</translation>
    </message>
    <message>
        <source>MP3 File(s)</source>
        <translation>MP3 文件</translation>
    </message>
    <message>
        <source>MP3 Folder(s)</source>
        <translation>MP3 文件夹</translation>
    </message>
    <message>
        <source>Double-click item to play it. Move | line to right and out of window to reveal full names.</source>
        <translation>双击项目即可播放。将 | 分隔线向右拖出窗口即可显示完整名称。</translation>
    </message>
    <message>
        <source>Drag and drop files here. Double-click item to remove it. Move | line to right and out of window to reveal full names.</source>
        <translation>将文件拖放到此处。双击项目即可将其移除。将 | 分隔线向右拖出窗口即可显示完整名称。</translation>
    </message>
    <message>
        <source>Please select folder:</source>
        <translation>请选择文件夹：</translation>
    </message>
    <message>
        <source>Add File(s) - Hold Ctrl or Shift to select multiple files</source>
        <translation>添加文件 - 按住 Ctrl 或 Shift 可选择多个文件</translation>
    </message>
    <message>
        <source>MP3 Files (*.mp3)</source>
        <translation>MP3 文件 (*.mp3)</translation>
    </message>
    <message>
        <source>Audio Files (%1)</source>
        <translation>音频文件 (%1)</translation>
    </message>
    <message>
        <source>You&apos;ve selected too many files to add.<byte value="xd"/><byte value="xd"/>Please try adding via the &quot;Add All&quot; button.</source>
        <translation>您选择要添加的文件太多了。<byte value="xd"/><byte value="xd"/>请尝试使用“添加文件夹中的所有 MP3”按钮添加。</translation>
    </message>
    <message>
        <source>Would you like this software to open the folder where these sample files are stored (so that you can view them before working with them)?</source>
        <translation>是否打开存放这些示例文件的文件夹（以便您在使用前先查看它们）？</translation>
    </message>
    <message>
        <source>No program on this computer could open the folder of the sample files. You find them here:<byte value="xd"/>
%1</source>
        <translation>此计算机上没有程序能打开示例文件所在的文件夹。示例文件位于：<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>Questions? Please contact Team Morvanta at http://%1/contact/</source>
        <translation>有疑问？请通过 http://%1/contact/ 联系 Team Morvanta</translation>
    </message>
    <message>
        <source>has been minimized to the system tray.<byte value="xd"/>
Click on the blue &apos;M&apos; icon (M for Morvanta) to bring the software back.</source>
        <translation>已最小化到系统托盘。<byte value="xd"/>
单击蓝色的“M”图标（M 代表 Morvanta）即可恢复窗口。</translation>
    </message>
    <message>
        <source>Your lists and choices cannot be saved to %1 just now.<byte value="xd"/>
Plinkora keeps them while it runs and saves them there as soon as the disk allows.</source>
        <translation>您的列表和选项暂时无法保存到 %1。<byte value="xd"/>
Plinkora 运行期间会保留它们，一旦磁盘允许就立即保存到该处。</translation>
    </message>
    <message>
        <source>Your lists and choices still cannot be saved to %1.<byte value="xd"/>
If Plinkora closes now, what changed since they were last saved will be lost. Try again, or close anyway?</source>
        <translation>您的列表和选项仍然无法保存到 %1。<byte value="xd"/>
如果现在关闭 Plinkora，自上次保存以来的更改将会丢失。要重试，还是仍然关闭？</translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation>重试</translation>
    </message>
    <message>
        <source>Close Anyway</source>
        <translation>仍然关闭</translation>
    </message>
</context>
<context>
    <name>Mpris</name>
    <message>
        <source>Plinkora opens files and folders of this machine that exist, not %1</source>
        <translation>Plinkora 只能打开本机上存在的文件和文件夹，无法打开 %1</translation>
    </message>
</context>
<context>
    <name>Notifications</name>
    <message>
        <source>Next</source>
        <translation>下一首</translation>
    </message>
</context>
<context>
    <name>Player</name>
    <message>
        <source>No files added.</source>
        <translation>未添加文件。</translation>
    </message>
    <message>
        <source>You must open or select a file first.</source>
        <translation>请先打开或选择一个文件。</translation>
    </message>
    <message>
        <source>File selected does not exists.</source>
        <translation>所选文件不存在。</translation>
    </message>
    <message>
        <source>Please start playing first.</source>
        <translation>请先开始播放。</translation>
    </message>
    <message>
        <source>There is no sound output: no sound server (PipeWire or PulseAudio) is running. Plinkora will play as soon as there is one.</source>
        <translation>没有声音输出：没有正在运行的声音服务器（PipeWire 或 PulseAudio）。一旦有声音服务器运行，Plinkora 就会开始播放。</translation>
    </message>
    <message>
        <source>This file needs a decoder that is not installed, so Plinkora skips it. Install the package %1 to play such files.</source>
        <translation>此文件需要一个尚未安装的解码器，因此 Plinkora 将跳过它。请安装软件包 %1 以播放此类文件。</translation>
    </message>
</context>
<context>
    <name>TrayTip</name>
    <message>
        <source>Folders checked only every few minutes: %1 (raise fs.inotify.max_user_watches to follow them at once)</source>
        <translation>每隔几分钟才检查一次的文件夹：%1（请调大 fs.inotify.max_user_watches 以便即时跟踪）</translation>
    </message>
    <message>
        <source>Measuring loudness: %1 of %2</source>
        <translation>正在测量响度：%1 / %2</translation>
    </message>
</context>
</TS>
