<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name>ChoicesMenu</name>
    <message>
        <source>Shuffle Each Track Once</source>
        <translation>Losowo bez powtórzeń</translation>
    </message>
    <message>
        <source>Shuffle Whole Folders</source>
        <translation>Losowo całymi katalogami</translation>
    </message>
    <message>
        <source>Show Track Changes</source>
        <translation>Powiadamiaj o zmianie utworu</translation>
    </message>
    <message>
        <source>Resume Where I Left Off</source>
        <translation>Wznawiaj od miejsca zatrzymania</translation>
    </message>
    <message>
        <source>Stop After This Track</source>
        <translation>Zatrzymaj po tym utworze</translation>
    </message>
    <message>
        <source>Match Loudness</source>
        <translation>Wyrównuj głośność utworów</translation>
    </message>
    <message>
        <source>Play All Audio Formats</source>
        <translation>Odtwarzaj wszystkie formaty dźwięku</translation>
    </message>
    <message>
        <source>Follow Folder Changes</source>
        <translation>Śledź zmiany w folderach</translation>
    </message>
    <message>
        <source>Match Loudness (%1 of %2)</source>
        <translation>Wyrównuj głośność utworów (%1 z %2)</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>start or stop playing in the running player</source>
        <translation>rozpoczyna lub zatrzymuje odtwarzanie w działającym odtwarzaczu</translation>
    </message>
    <message>
        <source>pause or resume the running player</source>
        <translation>wstrzymuje lub wznawia działający odtwarzacz</translation>
    </message>
    <message>
        <source>play the previous track in the running player</source>
        <translation>odtwarza poprzedni utwór w działającym odtwarzaczu</translation>
    </message>
    <message>
        <source>play the next track in the running player</source>
        <translation>odtwarza następny utwór w działającym odtwarzaczu</translation>
    </message>
    <message>
        <source>show this help and end</source>
        <translation>wyświetla tę pomoc i kończy działanie</translation>
    </message>
    <message>
        <source>show the version and end</source>
        <translation>wyświetla wersję i kończy działanie</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos; (see --help)</source>
        <translation>nieznana opcja &apos;%1&apos; (zobacz --help)</translation>
    </message>
    <message>
        <source>give one command at a time</source>
        <translation>należy podać tylko jedno polecenie naraz</translation>
    </message>
    <message>
        <source>a command takes no files</source>
        <translation>polecenie nie przyjmuje plików</translation>
    </message>
    <message>
        <source>an empty argument names no file; left out</source>
        <translation>pusty argument nie wskazuje żadnego pliku; pominięto</translation>
    </message>
    <message>
        <source>Plinkora is not running</source>
        <translation>Plinkora nie działa</translation>
    </message>
    <message>
        <source>the running Plinkora does not answer</source>
        <translation>działający program Plinkora nie odpowiada</translation>
    </message>
    <message>
        <source>none of the files given can be played</source>
        <translation>żadnego z podanych plików nie można odtworzyć</translation>
    </message>
    <message>
        <source>%1: no such file or folder; left out</source>
        <translation>%1: nie ma takiego pliku ani katalogu; pominięto</translation>
    </message>
    <message>
        <source>%1: neither a regular file nor a folder; left out</source>
        <translation>%1: to nie jest ani zwykły plik, ani katalog; pominięto</translation>
    </message>
    <message>
        <source>measure the loudness of the files and folders given and print, for each file: LUFS, dBTP, track gain, folder gain (dB), path; tab-separated, &quot;-&quot; where unknown</source>
        <translation>mierzy głośność podanych plików i katalogów i wypisuje dla każdego pliku: LUFS, dBTP, wzmocnienie utworu, wzmocnienie katalogu (dB), ścieżkę; rozdzielone tabulatorami, &apos;-&apos; gdy nieznane</translation>
    </message>
    <message>
        <source>--measure-loudness needs files or folders to measure</source>
        <translation>--measure-loudness wymaga plików lub katalogów do zmierzenia</translation>
    </message>
    <message>
        <source>%1: could not be measured (it cannot be decoded, has gone, or no decoder for its format is installed)</source>
        <translation>%1: nie udało się zmierzyć (nie da się go zdekodować, zniknął albo brak zainstalowanego dekodera dla jego formatu)</translation>
    </message>
    <message>
        <source>Usage: plinkora [FILE | FOLDER]...
       plinkora %1
       plinkora --measure-loudness FILE | FOLDER...
Plays audio files, at random or in order. Files and folders given are added to the file list
as if dropped onto it, and the first audio file among them plays; a running player takes them
instead of a new one.
</source>
        <translation>Użycie: plinkora [PLIK | KATALOG]...
        plinkora %1
        plinkora --measure-loudness PLIK | KATALOG...
Odtwarza pliki dźwiękowe, losowo lub po kolei. Podane pliki i katalogi są dodawane do listy plików tak, jakby zostały
na nią upuszczone, i odtwarzany jest pierwszy plik dźwiękowy spośród nich; jeśli odtwarzacz już działa, to on je
przejmuje i nowy nie jest uruchamiany.
</translation>
    </message>
    <message>
        <source>%1: no audio files in this folder; left out</source>
        <translation>%1: brak plików dźwiękowych w tym katalogu; pominięto</translation>
    </message>
</context>
<context>
    <name>ErrorReport</name>
    <message>
        <source>Application Error</source>
        <translation>Błąd aplikacji</translation>
    </message>
    <message>
        <source>at line %1</source>
        <translation>w wierszu %1</translation>
    </message>
    <message>
        <source>Please email screenshot of this message to %1</source>
        <translation>Prosimy o wysłanie zrzutu ekranu tego komunikatu na adres %1</translation>
    </message>
    <message>
        <source>Unexpected error</source>
        <translation>Nieoczekiwany błąd</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Add MP3 File(s)</source>
        <translation>Dodaj pliki MP3</translation>
    </message>
    <message>
        <source>Add All MP3 File(s) In Folder</source>
        <translation>Dodaj wszystkie MP3 z katalogu</translation>
    </message>
    <message>
        <source>Clear List</source>
        <translation>Wyczyść listę</translation>
    </message>
    <message>
        <source>Load Sample/Example Files</source>
        <translation>Wczytaj przykładowe pliki</translation>
    </message>
    <message>
        <source>Add Folder(s)</source>
        <translation>Dodaj katalogi</translation>
    </message>
    <message>
        <source>Add All Subfolders In Folder</source>
        <translation>Dodaj wszystkie podkatalogi</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Pomoc</translation>
    </message>
    <message>
        <source>Start Playing (%1)</source>
        <translation>Rozpocznij odtwarzanie (%1)</translation>
    </message>
    <message>
        <source>Stop Playing (%1)</source>
        <translation>Zatrzymaj odtwarzanie (%1)</translation>
    </message>
    <message>
        <source>Pause (%1)</source>
        <translation>Wstrzymaj (%1)</translation>
    </message>
    <message>
        <source>Resume (%1)</source>
        <translation>Wznów (%1)</translation>
    </message>
    <message>
        <source>Previous MP3 (%1)</source>
        <translation>Poprzedni MP3 (%1)</translation>
    </message>
    <message>
        <source>Next MP3 (%1)</source>
        <translation>Następny MP3 (%1)</translation>
    </message>
    <message>
        <source>Random Option</source>
        <translation>Tryb odtwarzania</translation>
    </message>
    <message>
        <source>Play randomly</source>
        <translation>Losowo</translation>
    </message>
    <message>
        <source>Play in order</source>
        <translation>Po kolei</translation>
    </message>
    <message>
        <source>Volume Control</source>
        <translation>Regulacja głośności</translation>
    </message>
    <message>
        <source>Volume Level = %1</source>
        <translation>Poziom głośności = %1</translation>
    </message>
    <message>
        <source>Min.</source>
        <translation>Min.</translation>
    </message>
    <message>
        <source>Max.</source>
        <translation>Max.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ustawienia</translation>
    </message>
    <message>
        <source>Volume:</source>
        <translation>Głośn.:</translation>
    </message>
    <message>
        <source>Balance:</source>
        <translation>Balans:</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>MP3 File(s)</source>
        <translation>Pliki MP3</translation>
    </message>
    <message>
        <source>MP3 Folder(s)</source>
        <translation>Katalogi z MP3</translation>
    </message>
    <message>
        <source>Double-click item to play it. Move | line to right and out of window to reveal full names.</source>
        <translation>Kliknij dwukrotnie element, aby go odtworzyć. Przesuń linię | w prawo, poza okno, aby zobaczyć pełne nazwy.</translation>
    </message>
    <message>
        <source>Drag and drop files here. Double-click item to remove it. Move | line to right and out of window to reveal full names.</source>
        <translation>Przeciągnij i upuść tutaj pliki. Kliknij dwukrotnie element, aby go usunąć. Przesuń linię | w prawo, poza okno, aby zobaczyć pełne nazwy.</translation>
    </message>
    <message>
        <source>Please select folder:</source>
        <translation>Wybierz katalog:</translation>
    </message>
    <message>
        <source>Add File(s) - Hold Ctrl or Shift to select multiple files</source>
        <translation>Dodaj pliki – przytrzymaj Ctrl lub Shift, aby zaznaczyć wiele plików</translation>
    </message>
    <message>
        <source>MP3 Files (*.mp3)</source>
        <translation>Pliki MP3 (*.mp3)</translation>
    </message>
    <message>
        <source>Audio Files (%1)</source>
        <translation>Pliki dźwiękowe (%1)</translation>
    </message>
    <message>
        <source>You&apos;ve selected too many files to add.<byte value="xd"/><byte value="xd"/>Please try adding via the &quot;Add All&quot; button.</source>
        <translation>Zaznaczono zbyt wiele plików do dodania.<byte value="xd"/><byte value="xd"/>Spróbuj dodać je przyciskiem „Dodaj wszystkie MP3 z katalogu”.</translation>
    </message>
    <message>
        <source>Would you like this software to open the folder where these sample files are stored (so that you can view them before working with them)?</source>
        <translation>Czy otworzyć katalog, w którym są przechowywane te przykładowe pliki (aby można je było obejrzeć przed użyciem)?</translation>
    </message>
    <message>
        <source>No program on this computer could open the folder of the sample files. You find them here:<byte value="xd"/>
%1</source>
        <translation>Żaden program na tym komputerze nie mógł otworzyć katalogu z przykładowymi plikami. Znajdują się tutaj:<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>Questions? Please contact Team Morvanta at http://%1/contact/</source>
        <translation>Pytania? Skontaktuj się z Team Morvanta: http://%1/contact/</translation>
    </message>
    <message>
        <source>has been minimized to the system tray.<byte value="xd"/>
Click on the blue &apos;M&apos; icon (M for Morvanta) to bring the software back.</source>
        <translation>działa teraz w tle, w zasobniku systemowym.<byte value="xd"/>
Kliknij niebieską ikonę „M” (M jak Morvanta), aby przywrócić okno programu.</translation>
    </message>
    <message>
        <source>Your lists and choices cannot be saved to %1 just now.<byte value="xd"/>
Plinkora keeps them while it runs and saves them there as soon as the disk allows.</source>
        <translation>Nie można teraz zapisać list i ustawień do pliku %1.<byte value="xd"/>
Plinkora przechowuje je w trakcie działania i zapisze je tam, gdy tylko dysk na to pozwoli.</translation>
    </message>
    <message>
        <source>Your lists and choices still cannot be saved to %1.<byte value="xd"/>
If Plinkora closes now, what changed since they were last saved will be lost. Try again, or close anyway?</source>
        <translation>Nadal nie można zapisać list i ustawień do pliku %1.<byte value="xd"/>
Jeśli program Plinkora zostanie teraz zamknięty, zmiany wprowadzone od ostatniego zapisu zostaną utracone. Spróbować ponownie czy zamknąć mimo to?</translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation>Spróbuj ponownie</translation>
    </message>
    <message>
        <source>Close Anyway</source>
        <translation>Zamknij mimo to</translation>
    </message>
</context>
<context>
    <name>Mpris</name>
    <message>
        <source>Plinkora opens files and folders of this machine that exist, not %1</source>
        <translation>Plinkora otwiera tylko istniejące pliki i katalogi na tym komputerze, a nie %1</translation>
    </message>
</context>
<context>
    <name>Notifications</name>
    <message>
        <source>Next</source>
        <translation>Następny</translation>
    </message>
</context>
<context>
    <name>Player</name>
    <message>
        <source>No files added.</source>
        <translation>Nie dodano żadnych plików.</translation>
    </message>
    <message>
        <source>You must open or select a file first.</source>
        <translation>Najpierw otwórz lub zaznacz plik.</translation>
    </message>
    <message>
        <source>File selected does not exists.</source>
        <translation>Wybrany plik nie istnieje.</translation>
    </message>
    <message>
        <source>Please start playing first.</source>
        <translation>Najpierw rozpocznij odtwarzanie.</translation>
    </message>
    <message>
        <source>There is no sound output: no sound server (PipeWire or PulseAudio) is running. Plinkora will play as soon as there is one.</source>
        <translation>Brak wyjścia dźwięku: nie działa żaden serwer dźwięku (PipeWire ani PulseAudio). Plinkora zacznie odtwarzać, gdy tylko któryś się pojawi.</translation>
    </message>
    <message>
        <source>This file needs a decoder that is not installed, so Plinkora skips it. Install the package %1 to play such files.</source>
        <translation>Ten plik wymaga dekodera, który nie jest zainstalowany, więc Plinkora go pomija. Zainstaluj pakiet %1, aby odtwarzać takie pliki.</translation>
    </message>
</context>
<context>
    <name>TrayTip</name>
    <message>
        <source>Folders checked only every few minutes: %1 (raise fs.inotify.max_user_watches to follow them at once)</source>
        <translation>Foldery sprawdzane tylko co kilka minut: %1 (zwiększ fs.inotify.max_user_watches, aby śledzić je od razu)</translation>
    </message>
    <message>
        <source>Measuring loudness: %1 of %2</source>
        <translation>Pomiar głośności: %1 z %2</translation>
    </message>
</context>
</TS>
