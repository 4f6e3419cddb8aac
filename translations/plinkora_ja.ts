<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>ChoicesMenu</name>
    <message>
        <source>Shuffle Each Track Once</source>
        <translation>重複なしでシャッフル</translation>
    </message>
    <message>
        <source>Shuffle Whole Folders</source>
        <translation>フォルダー単位でシャッフル</translation>
    </message>
    <message>
        <source>Show Track Changes</source>
        <translation>曲の切り替わりを通知</translation>
    </message>
    <message>
        <source>Resume Where I Left Off</source>
        <translation>前回の続きから再生</translation>
    </message>
    <message>
        <source>Stop After This Track</source>
        <translation>この曲の後で停止</translation>
    </message>
    <message>
        <source>Match Loudness</source>
        <translation>音量を揃える</translation>
    </message>
    <message>
        <source>Play All Audio Formats</source>
        <translation>すべての音声形式を再生</translation>
    </message>
    <message>
        <source>Follow Folder Changes</source>
        <translation>フォルダーの変更に追従</translation>
    </message>
    <message>
        <source>Match Loudness (%1 of %2)</source>
        <translation>音量を揃える（%1 / %2）</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>start or stop playing in the running player</source>
        <translation>起動中のプレーヤーで再生を開始または停止する</translation>
    </message>
    <message>
        <source>pause or resume the running player</source>
        <translation>起動中のプレーヤーを一時停止または再開する</translation>
    </message>
    <message>
        <source>play the previous track in the running player</source>
        <translation>起動中のプレーヤーで前の曲を再生する</translation>
    </message>
    <message>
        <source>play the next track in the running player</source>
        <translation>起動中のプレーヤーで次の曲を再生する</translation>
    </message>
    <message>
        <source>show this help and end</source>
        <translation>このヘルプを表示して終了する</translation>
    </message>
    <message>
        <source>show the version and end</source>
        <translation>バージョンを表示して終了する</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos; (see --help)</source>
        <translation>不明なオプション「%1」です (--help を参照)</translation>
    </message>
    <message>
        <source>give one command at a time</source>
        <translation>コマンドは一度に 1 つだけ指定してください</translation>
    </message>
    <message>
        <source>a command takes no files</source>
        <translation>コマンドにはファイルを指定できません</translation>
    </message>
    <message>
        <source>an empty argument names no file; left out</source>
        <translation>空の引数はファイル名になりません。スキップします</translation>
    </message>
    <message>
        <source>Plinkora is not running</source>
        <translation>Plinkora は起動していません</translation>
    </message>
    <message>
        <source>the running Plinkora does not answer</source>
        <translation>起動中の Plinkora が応答しません</translation>
    </message>
    <message>
        <source>none of the files given can be played</source>
        <translation>指定したファイルはどれも再生できません</translation>
    </message>
    <message>
        <source>%1: no such file or folder; left out</source>
        <translation>%1: そのようなファイルやフォルダーはありません。スキップします</translation>
    </message>
    <message>
        <source>%1: neither a regular file nor a folder; left out</source>
        <translation>%1: 通常のファイルでもフォルダーでもありません。スキップします</translation>
    </message>
    <message>
        <source>measure the loudness of the files and folders given and print, for each file: LUFS, dBTP, track gain, folder gain (dB), path; tab-separated, &quot;-&quot; where unknown</source>
        <translation>指定したファイルとフォルダーの音量を測定し、ファイルごとに LUFS、dBTP、トラックゲイン、フォルダーゲイン (dB)、パスをタブ区切りで出力する (不明な値は「-」)</translation>
    </message>
    <message>
        <source>--measure-loudness needs files or folders to measure</source>
        <translation>--measure-loudness には測定するファイルまたはフォルダーを指定してください</translation>
    </message>
    <message>
        <source>%1: could not be measured (it cannot be decoded, has gone, or no decoder for its format is installed)</source>
        <translation>%1: 測定できませんでした (デコードできない、ファイルがなくなった、またはその形式のデコーダーがインストールされていません)</translation>
    </message>
    <message>
        <source>Usage: plinkora [FILE | FOLDER]...
       plinkora %1
       plinkora --measure-loudness FILE | FOLDER...
Plays audio files, at random or in order. Files and folders given are added to the file list
as if dropped onto it, and the first audio file among them plays; a running player takes them
instead of a new one.
</source>
        <translation>使い方: plinkora [ファイル | フォルダー]...
        plinkora %1
        plinkora --measure-loudness ファイル | フォルダー...
オーディオファイルをランダムまたは順番に再生します。指定したファイルとフォルダーは、ファイルリストにドロップしたときと
同じように追加され、その中の最初のオーディオファイルが再生されます。プレーヤーが起動中なら、新しく起動せずに
そのプレーヤーが受け取ります。
</translation>
    </message>
    <message>
        <source>%1: no audio files in this folder; left out</source>
        <translation>%1: このフォルダーにはオーディオファイルがありません。スキップします</translation>
    </message>
</context>
<context>
    <name>ErrorReport</name>
    <message>
        <source>Application Error</source>
        <translation>アプリケーションエラー</translation>
    </message>
    <message>
        <source>at line %1</source>
        <translation>(%1 行目)</translation>
    </message>
    <message>
        <source>Please email screenshot of this message to %1</source>
        <translation>このメッセージのスクリーンショットを %1 宛てにメールで送ってください</translation>
    </message>
    <message>
        <source>Unexpected error</source>
        <translation>予期しないエラー</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Add MP3 File(s)</source>
        <translation>MP3 ファイルを追加</translation>
    </message>
    <message>
        <source>Add All MP3 File(s) In Folder</source>
        <translation>フォルダー内の MP3 をすべて追加</translation>
    </message>
    <message>
        <source>Clear List</source>
        <translation>リストをクリア</translation>
    </message>
    <message>
        <source>Load Sample/Example Files</source>
        <translation>サンプルファイルを読み込む</translation>
    </message>
    <message>
        <source>Add Folder(s)</source>
        <translation>フォルダーを追加</translation>
    </message>
    <message>
        <source>Add All Subfolders In Folder</source>
        <translation>サブフォルダーをすべて追加</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>ヘルプ</translation>
    </message>
    <message>
        <source>Start Playing (%1)</source>
        <translation>再生開始 (%1)</translation>
    </message>
    <message>
        <source>Stop Playing (%1)</source>
        <translation>再生停止 (%1)</translation>
    </message>
    <message>
        <source>Pause (%1)</source>
        <translation>一時停止 (%1)</translation>
    </message>
    <message>
        <source>Resume (%1)</source>
        <translation>再開 (%1)</translation>
    </message>
    <message>
        <source>Previous MP3 (%1)</source>
        <translation>前の MP3 (%1)</translation>
    </message>
    <message>
        <source>Next MP3 (%1)</source>
        <translation>次の MP3 (%1)</translation>
    </message>
    <message>
        <source>Random Option</source>
        <translation>再生順序</translation>
    </message>
    <message>
        <source>Play randomly</source>
        <translation>ランダム再生</translation>
    </message>
    <message>
        <source>Play in order</source>
        <translation>順番に再生</translation>
    </message>
    <message>
        <source>Volume Control</source>
        <translation>音量調節</translation>
    </message>
    <message>
        <source>Volume Level = %1</source>
        <translation>音量レベル = %1</translation>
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
        <translation>設定</translation>
    </message>
    <message>
        <source>Volume:</source>
        <translation>音量：</translation>
    </message>
    <message>
        <source>Balance:</source>
        <translation>左右：</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>速度：</translation>
    </message>
    <message>
        <source>MP3 File(s)</source>
        <translation>MP3 ファイル</translation>
    </message>
    <message>
        <source>MP3 Folder(s)</source>
        <translation>MP3 フォルダー</translation>
    </message>
    <message>
        <source>Double-click item to play it. Move | line to right and out of window to reveal full names.</source>
        <translation>項目をダブルクリックすると再生します。| の線を右へ、ウィンドウの外まで動かすと、名前全体が表示されます。</translation>
    </message>
    <message>
        <source>Drag and drop files here. Double-click item to remove it. Move | line to right and out of window to reveal full names.</source>
        <translation>ここにファイルをドラッグ＆ドロップしてください。項目をダブルクリックすると削除します。| の線を右へ、ウィンドウの外まで動かすと、名前全体が表示されます。</translation>
    </message>
    <message>
        <source>Please select folder:</source>
        <translation>フォルダーを選択してください:</translation>
    </message>
    <message>
        <source>Add File(s) - Hold Ctrl or Shift to select multiple files</source>
        <translation>ファイルを追加 - 複数のファイルを選択するには Ctrl または Shift を押したままにします</translation>
    </message>
    <message>
        <source>MP3 Files (*.mp3)</source>
        <translation>MP3 ファイル (*.mp3)</translation>
    </message>
    <message>
        <source>Audio Files (%1)</source>
        <translation>音声ファイル (%1)</translation>
    </message>
    <message>
        <source>You&apos;ve selected too many files to add.<byte value="xd"/><byte value="xd"/>Please try adding via the &quot;Add All&quot; button.</source>
        <translation>追加するファイルが多すぎます。<byte value="xd"/><byte value="xd"/>「フォルダー内の MP3 をすべて追加」ボタンで追加してみてください。</translation>
    </message>
    <message>
        <source>Would you like this software to open the folder where these sample files are stored (so that you can view them before working with them)?</source>
        <translation>サンプルファイルが保存されているフォルダーを開きますか？ (使う前にファイルを確認できます)</translation>
    </message>
    <message>
        <source>No program on this computer could open the folder of the sample files. You find them here:<byte value="xd"/>
%1</source>
        <translation>サンプルファイルのフォルダーを開けるプログラムがこのコンピューターにありません。ファイルは次の場所にあります:<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>Questions? Please contact Team Morvanta at http://%1/contact/</source>
        <translation>ご質問は Team Morvanta までお問い合わせください: http://%1/contact/</translation>
    </message>
    <message>
        <source>has been minimized to the system tray.<byte value="xd"/>
Click on the blue &apos;M&apos; icon (M for Morvanta) to bring the software back.</source>
        <translation>システムトレイに最小化されました。<byte value="xd"/>
青い「M」アイコン (M は Morvanta の M) をクリックすると元に戻ります。</translation>
    </message>
    <message>
        <source>Your lists and choices cannot be saved to %1 just now.<byte value="xd"/>
Plinkora keeps them while it runs and saves them there as soon as the disk allows.</source>
        <translation>リストと設定を現在 %1 に保存できません。<byte value="xd"/>
Plinkora は実行中はそれらを保持し、ディスクに書き込めるようになり次第そこに保存します。</translation>
    </message>
    <message>
        <source>Your lists and choices still cannot be saved to %1.<byte value="xd"/>
If Plinkora closes now, what changed since they were last saved will be lost. Try again, or close anyway?</source>
        <translation>リストと設定をまだ %1 に保存できません。<byte value="xd"/>
今 Plinkora を終了すると、最後に保存してからの変更は失われます。再試行しますか？ それとも、このまま終了しますか？</translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation>再試行</translation>
    </message>
    <message>
        <source>Close Anyway</source>
        <translation>このまま終了</translation>
    </message>
</context>
<context>
    <name>Mpris</name>
    <message>
        <source>Plinkora opens files and folders of this machine that exist, not %1</source>
        <translation>Plinkora が開けるのは、このコンピューター上に存在するファイルとフォルダーだけです (%1 は開けません)</translation>
    </message>
</context>
<context>
    <name>Notifications</name>
    <message>
        <source>Next</source>
        <translation>次の曲</translation>
    </message>
</context>
<context>
    <name>Player</name>
    <message>
        <source>No files added.</source>
        <translation>ファイルが追加されていません。</translation>
    </message>
    <message>
        <source>You must open or select a file first.</source>
        <translation>先にファイルを開くか選択してください。</translation>
    </message>
    <message>
        <source>File selected does not exists.</source>
        <translation>選択したファイルが存在しません。</translation>
    </message>
    <message>
        <source>Please start playing first.</source>
        <translation>先に再生を開始してください。</translation>
    </message>
    <message>
        <source>There is no sound output: no sound server (PipeWire or PulseAudio) is running. Plinkora will play as soon as there is one.</source>
        <translation>音声を出力できません: サウンドサーバー (PipeWire または PulseAudio) が起動していません。サウンドサーバーが起動すると、Plinkora はすぐに再生を始めます。</translation>
    </message>
    <message>
        <source>This file needs a decoder that is not installed, so Plinkora skips it. Install the package %1 to play such files.</source>
        <translation>このファイルの再生に必要なデコーダーがインストールされていないため、Plinkora はこのファイルをスキップします。このようなファイルを再生するには、パッケージ %1 をインストールしてください。</translation>
    </message>
</context>
<context>
    <name>TrayTip</name>
    <message>
        <source>Folders checked only every few minutes: %1 (raise fs.inotify.max_user_watches to follow them at once)</source>
        <translation>数分ごとにしか確認されないフォルダー: %1 (すぐに追従するには fs.inotify.max_user_watches を増やしてください)</translation>
    </message>
    <message>
        <source>Measuring loudness: %1 of %2</source>
        <translation>音量を測定中: %1 / %2</translation>
    </message>
</context>
</TS>
