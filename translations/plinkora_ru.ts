<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>ChoicesMenu</name>
    <message>
        <source>Shuffle Each Track Once</source>
        <translation>Перемешивать без повторов</translation>
    </message>
    <message>
        <source>Shuffle Whole Folders</source>
        <translation>Перемешивать папки целиком</translation>
    </message>
    <message>
        <source>Show Track Changes</source>
        <translation>Сообщать о смене трека</translation>
    </message>
    <message>
        <source>Resume Where I Left Off</source>
        <translation>Продолжать с места остановки</translation>
    </message>
    <message>
        <source>Stop After This Track</source>
        <translation>Остановить после этого трека</translation>
    </message>
    <message>
        <source>Match Loudness</source>
        <translation>Выравнивать громкость</translation>
    </message>
    <message>
        <source>Play All Audio Formats</source>
        <translation>Воспроизводить все аудиоформаты</translation>
    </message>
    <message>
        <source>Follow Folder Changes</source>
        <translation>Следить за изменениями в папках</translation>
    </message>
    <message>
        <source>Match Loudness (%1 of %2)</source>
        <translation>Выравнивать громкость (%1 из %2)</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>start or stop playing in the running player</source>
        <translation>начать или остановить воспроизведение в запущенном проигрывателе</translation>
    </message>
    <message>
        <source>pause or resume the running player</source>
        <translation>приостановить или продолжить воспроизведение в запущенном проигрывателе</translation>
    </message>
    <message>
        <source>play the previous track in the running player</source>
        <translation>воспроизвести предыдущий трек в запущенном проигрывателе</translation>
    </message>
    <message>
        <source>play the next track in the running player</source>
        <translation>воспроизвести следующий трек в запущенном проигрывателе</translation>
    </message>
    <message>
        <source>show this help and end</source>
        <translation>показать эту справку и выйти</translation>
    </message>
    <message>
        <source>show the version and end</source>
        <translation>показать версию и выйти</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos; (see --help)</source>
        <translation>неизвестный параметр «%1» (см. --help)</translation>
    </message>
    <message>
        <source>give one command at a time</source>
        <translation>указывайте только одну команду за раз</translation>
    </message>
    <message>
        <source>a command takes no files</source>
        <translation>команда не принимает файлы</translation>
    </message>
    <message>
        <source>an empty argument names no file; left out</source>
        <translation>пустой аргумент не является именем файла; пропущен</translation>
    </message>
    <message>
        <source>Plinkora is not running</source>
        <translation>Plinkora не запущена</translation>
    </message>
    <message>
        <source>the running Plinkora does not answer</source>
        <translation>запущенная копия Plinkora не отвечает</translation>
    </message>
    <message>
        <source>none of the files given can be played</source>
        <translation>ни один из указанных файлов нельзя воспроизвести</translation>
    </message>
    <message>
        <source>%1: no such file or folder; left out</source>
        <translation>%1: нет такого файла или папки; пропущено</translation>
    </message>
    <message>
        <source>%1: neither a regular file nor a folder; left out</source>
        <translation>%1: не обычный файл и не папка; пропущено</translation>
    </message>
    <message>
        <source>measure the loudness of the files and folders given and print, for each file: LUFS, dBTP, track gain, folder gain (dB), path; tab-separated, &quot;-&quot; where unknown</source>
        <translation>измерить громкость указанных файлов и папок и вывести для каждого файла: LUFS, dBTP, усиление трека, усиление папки (dB), путь; через табуляцию, «-» если неизвестно</translation>
    </message>
    <message>
        <source>--measure-loudness needs files or folders to measure</source>
        <translation>для --measure-loudness нужно указать файлы или папки</translation>
    </message>
    <message>
        <source>%1: could not be measured (it cannot be decoded, has gone, or no decoder for its format is installed)</source>
        <translation>%1: не удалось измерить (файл не декодируется, исчез или для его формата не установлен декодер)</translation>
    </message>
    <message>
        <source>Usage: plinkora [FILE | FOLDER]...
       plinkora %1
       plinkora --measure-loudness FILE | FOLDER...
Plays audio files, at random or in order. Files and folders given are added to the file list
as if dropped onto it, and the first audio file among them plays; a running player takes them
instead of a new one.
</source>
        <translation>Использование: plinkora [ФАЙЛ | ПАПКА]...
               plinkora %1
               plinkora --measure-loudness ФАЙЛ | ПАПКА...
Воспроизводит аудиофайлы, в случайном порядке или по порядку. Указанные файлы и папки добавляются в список файлов так,
будто их перетащили туда, и воспроизводится первый аудиофайл из них; уже запущенный проигрыватель принимает их
вместо нового.
</translation>
    </message>
    <message>
        <source>%1: no audio files in this folder; left out</source>
        <translation>%1: в этой папке нет аудиофайлов; пропущено</translation>
    </message>
</context>
<context>
    <name>ErrorReport</name>
    <message>
        <source>Application Error</source>
        <translation>Ошибка приложения</translation>
    </message>
    <message>
        <source>at line %1</source>
        <translation>в строке %1</translation>
    </message>
    <message>
        <source>Please email screenshot of this message to %1</source>
        <translation>Отправьте снимок экрана с этим сообщением по адресу %1</translation>
    </message>
    <message>
        <source>Unexpected error</source>
        <translation>Непредвиденная ошибка</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Add MP3 File(s)</source>
        <translation>Добавить файлы MP3</translation>
    </message>
    <message>
        <source>Add All MP3 File(s) In Folder</source>
        <translation>Добавить все MP3 из папки</translation>
    </message>
    <message>
        <source>Clear List</source>
        <translation>Очистить список</translation>
    </message>
    <message>
        <source>Load Sample/Example Files</source>
        <translation>Загрузить файлы-примеры</translation>
    </message>
    <message>
        <source>Add Folder(s)</source>
        <translation>Добавить папки</translation>
    </message>
    <message>
        <source>Add All Subfolders In Folder</source>
        <translation>Добавить все подпапки из папки</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>Start Playing (%1)</source>
        <translation>Начать воспроизведение (%1)</translation>
    </message>
    <message>
        <source>Stop Playing (%1)</source>
        <translation>Остановить воспроизведение (%1)</translation>
    </message>
    <message>
        <source>Pause (%1)</source>
        <translation>Пауза (%1)</translation>
    </message>
    <message>
        <source>Resume (%1)</source>
        <translation>Продолжить (%1)</translation>
    </message>
    <message>
        <source>Previous MP3 (%1)</source>
        <translation>Предыдущий MP3 (%1)</translation>
    </message>
    <message>
        <source>Next MP3 (%1)</source>
        <translation>Следующий MP3 (%1)</translation>
    </message>
    <message>
        <source>Random Option</source>
        <translation>Порядок воспроизведения</translation>
    </message>
    <message>
        <source>Play randomly</source>
        <translation>Случайно</translation>
    </message>
    <message>
        <source>Play in order</source>
        <translation>По порядку</translation>
    </message>
    <message>
        <source>Volume Control</source>
        <translation>Регулировка громкости</translation>
    </message>
    <message>
        <source>Volume Level = %1</source>
        <translation>Уровень громкости = %1</translation>
    </message>
    <message>
        <source>Min.</source>
        <translation>min</translation>
    </message>
    <message>
        <source>Max.</source>
        <translation>max</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Volume:</source>
        <translation>Громк.:</translation>
    </message>
    <message>
        <source>Balance:</source>
        <translation>Баланс:</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>Скор.:</translation>
    </message>
    <message>
        <source>MP3 File(s)</source>
        <translation>Файлы MP3</translation>
    </message>
    <message>
        <source>MP3 Folder(s)</source>
        <translation>Папки с MP3</translation>
    </message>
    <message>
        <source>Double-click item to play it. Move | line to right and out of window to reveal full names.</source>
        <translation>Дважды щёлкните по элементу, чтобы воспроизвести его. Чтобы увидеть полные имена, перетащите линию | вправо за край окна.</translation>
    </message>
    <message>
        <source>Drag and drop files here. Double-click item to remove it. Move | line to right and out of window to reveal full names.</source>
        <translation>Перетащите сюда файлы. Дважды щёлкните по элементу, чтобы убрать его. Чтобы увидеть полные имена, перетащите линию | вправо за край окна.</translation>
    </message>
    <message>
        <source>Please select folder:</source>
        <translation>Выберите папку:</translation>
    </message>
    <message>
        <source>Add File(s) - Hold Ctrl or Shift to select multiple files</source>
        <translation>Добавить файлы — удерживайте Ctrl или Shift, чтобы выбрать несколько файлов</translation>
    </message>
    <message>
        <source>MP3 Files (*.mp3)</source>
        <translation>Файлы MP3 (*.mp3)</translation>
    </message>
    <message>
        <source>Audio Files (%1)</source>
        <translation>Аудиофайлы (%1)</translation>
    </message>
    <message>
        <source>You&apos;ve selected too many files to add.<byte value="xd"/><byte value="xd"/>Please try adding via the &quot;Add All&quot; button.</source>
        <translation>Вы выбрали слишком много файлов.<byte value="xd"/><byte value="xd"/>Попробуйте добавить их кнопкой «Добавить все MP3 из папки».</translation>
    </message>
    <message>
        <source>Would you like this software to open the folder where these sample files are stored (so that you can view them before working with them)?</source>
        <translation>Открыть папку, в которой хранятся файлы-примеры (чтобы вы могли просмотреть их, прежде чем работать с ними)?</translation>
    </message>
    <message>
        <source>No program on this computer could open the folder of the sample files. You find them here:<byte value="xd"/>
%1</source>
        <translation>Ни одна программа на этом компьютере не смогла открыть папку с файлами-примерами. Они находятся здесь:<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>Questions? Please contact Team Morvanta at http://%1/contact/</source>
        <translation>Есть вопросы? Свяжитесь с Team Morvanta: http://%1/contact/</translation>
    </message>
    <message>
        <source>has been minimized to the system tray.<byte value="xd"/>
Click on the blue &apos;M&apos; icon (M for Morvanta) to bring the software back.</source>
        <translation>свёрнута в область уведомлений.<byte value="xd"/>
Щёлкните по синему значку «M» (M — от Morvanta), чтобы вернуть окно программы.</translation>
    </message>
    <message>
        <source>Your lists and choices cannot be saved to %1 just now.<byte value="xd"/>
Plinkora keeps them while it runs and saves them there as soon as the disk allows.</source>
        <translation>Сейчас не удаётся сохранить ваши списки и настройки в %1.<byte value="xd"/>
Plinkora хранит их, пока работает, и сохранит туда, как только диск позволит.</translation>
    </message>
    <message>
        <source>Your lists and choices still cannot be saved to %1.<byte value="xd"/>
If Plinkora closes now, what changed since they were last saved will be lost. Try again, or close anyway?</source>
        <translation>Ваши списки и настройки по-прежнему не удаётся сохранить в %1.<byte value="xd"/>
Если закрыть Plinkora сейчас, изменения с момента последнего сохранения будут потеряны. Повторить попытку или всё равно закрыть?</translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>Close Anyway</source>
        <translation>Всё равно закрыть</translation>
    </message>
</context>
<context>
    <name>Mpris</name>
    <message>
        <source>Plinkora opens files and folders of this machine that exist, not %1</source>
        <translation>Plinkora открывает только существующие файлы и папки на этом компьютере, а не %1</translation>
    </message>
</context>
<context>
    <name>Notifications</name>
    <message>
        <source>Next</source>
        <translation>Следующий трек</translation>
    </message>
</context>
<context>
    <name>Player</name>
    <message>
        <source>No files added.</source>
        <translation>Файлы не добавлены.</translation>
    </message>
    <message>
        <source>You must open or select a file first.</source>
        <translation>Сначала откройте или выберите файл.</translation>
    </message>
    <message>
        <source>File selected does not exists.</source>
        <translation>Выбранный файл не существует.</translation>
    </message>
    <message>
        <source>Please start playing first.</source>
        <translation>Сначала начните воспроизведение.</translation>
    </message>
    <message>
        <source>There is no sound output: no sound server (PipeWire or PulseAudio) is running. Plinkora will play as soon as there is one.</source>
        <translation>Нет вывода звука: не запущен звуковой сервер (PipeWire или PulseAudio). Plinkora начнёт воспроизведение, как только он появится.</translation>
    </message>
    <message>
        <source>This file needs a decoder that is not installed, so Plinkora skips it. Install the package %1 to play such files.</source>
        <translation>Для этого файла нужен декодер, который не установлен, поэтому Plinkora его пропускает. Установите пакет %1, чтобы воспроизводить такие файлы.</translation>
    </message>
</context>
<context>
    <name>TrayTip</name>
    <message>
        <source>Folders checked only every few minutes: %1 (raise fs.inotify.max_user_watches to follow them at once)</source>
        <translation>Папки, проверяемые лишь раз в несколько минут: %1 (увеличьте fs.inotify.max_user_watches, чтобы следить за ними сразу)</translation>
    </message>
    <message>
        <source>Measuring loudness: %1 of %2</source>
        <translation>Измерение громкости: %1 из %2</translation>
    </message>
</context>
</TS>
