<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>ChoicesMenu</name>
    <message>
        <source>Shuffle Each Track Once</source>
        <translation>Zufällig: jeden Titel nur einmal</translation>
    </message>
    <message>
        <source>Shuffle Whole Folders</source>
        <translation>Zufällig: ganze Ordner</translation>
    </message>
    <message>
        <source>Show Track Changes</source>
        <translation>Titelwechsel anzeigen</translation>
    </message>
    <message>
        <source>Resume Where I Left Off</source>
        <translation>Dort fortsetzen, wo ich aufgehört habe</translation>
    </message>
    <message>
        <source>Stop After This Track</source>
        <translation>Nach diesem Titel anhalten</translation>
    </message>
    <message>
        <source>Match Loudness</source>
        <translation>Lautheit angleichen</translation>
    </message>
    <message>
        <source>Play All Audio Formats</source>
        <translation>Alle Audioformate abspielen</translation>
    </message>
    <message>
        <source>Follow Folder Changes</source>
        <translation>Ordneränderungen folgen</translation>
    </message>
    <message>
        <source>Match Loudness (%1 of %2)</source>
        <translation>Lautheit angleichen (%1 von %2)</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>start or stop playing in the running player</source>
        <translation>Wiedergabe im laufenden Player starten oder stoppen</translation>
    </message>
    <message>
        <source>pause or resume the running player</source>
        <translation>Wiedergabe im laufenden Player anhalten oder fortsetzen</translation>
    </message>
    <message>
        <source>play the previous track in the running player</source>
        <translation>im laufenden Player den vorherigen Titel abspielen</translation>
    </message>
    <message>
        <source>play the next track in the running player</source>
        <translation>im laufenden Player den nächsten Titel abspielen</translation>
    </message>
    <message>
        <source>show this help and end</source>
        <translation>diese Hilfe anzeigen und beenden</translation>
    </message>
    <message>
        <source>show the version and end</source>
        <translation>die Version anzeigen und beenden</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos; (see --help)</source>
        <translation>unbekannte Option „%1“ (siehe --help)</translation>
    </message>
    <message>
        <source>give one command at a time</source>
        <translation>bitte nur einen Befehl auf einmal angeben</translation>
    </message>
    <message>
        <source>a command takes no files</source>
        <translation>ein Befehl nimmt keine Dateien an</translation>
    </message>
    <message>
        <source>an empty argument names no file; left out</source>
        <translation>ein leeres Argument bezeichnet keine Datei; übergangen</translation>
    </message>
    <message>
        <source>Plinkora is not running</source>
        <translation>Plinkora läuft nicht</translation>
    </message>
    <message>
        <source>the running Plinkora does not answer</source>
        <translation>das laufende Plinkora antwortet nicht</translation>
    </message>
    <message>
        <source>none of the files given can be played</source>
        <translation>keine der angegebenen Dateien kann abgespielt werden</translation>
    </message>
    <message>
        <source>%1: no such file or folder; left out</source>
        <translation>%1: Datei oder Ordner nicht gefunden; übergangen</translation>
    </message>
    <message>
        <source>%1: neither a regular file nor a folder; left out</source>
        <translation>%1: weder eine reguläre Datei noch ein Ordner; übergangen</translation>
    </message>
    <message>
        <source>measure the loudness of the files and folders given and print, for each file: LUFS, dBTP, track gain, folder gain (dB), path; tab-separated, &quot;-&quot; where unknown</source>
        <translation>die Lautheit der angegebenen Dateien und Ordner messen und für jede Datei ausgeben: LUFS, dBTP, Titelverstärkung, Ordnerverstärkung (dB), Pfad; durch Tabulatoren getrennt, „-“ wo unbekannt</translation>
    </message>
    <message>
        <source>--measure-loudness needs files or folders to measure</source>
        <translation>--measure-loudness braucht Dateien oder Ordner zum Messen</translation>
    </message>
    <message>
        <source>%1: could not be measured (it cannot be decoded, has gone, or no decoder for its format is installed)</source>
        <translation>%1: konnte nicht gemessen werden (nicht dekodierbar, nicht mehr vorhanden oder kein Decoder für ihr Format installiert)</translation>
    </message>
    <message>
        <source>Usage: plinkora [FILE | FOLDER]...
       plinkora %1
       plinkora --measure-loudness FILE | FOLDER...
Plays audio files, at random or in order. Files and folders given are added to the file list
as if dropped onto it, and the first audio file among them plays; a running player takes them
instead of a new one.
</source>
        <translation>Aufruf: plinkora [DATEI | ORDNER]...
        plinkora %1
        plinkora --measure-loudness DATEI | ORDNER...
Spielt Audiodateien ab, zufällig oder der Reihe nach. Angegebene Dateien und Ordner werden der Dateiliste hinzugefügt,
als wären sie dort abgelegt worden, und die erste Audiodatei darunter wird abgespielt; ein bereits laufender Player
übernimmt sie, statt dass ein neuer startet.
</translation>
    </message>
    <message>
        <source>%1: no audio files in this folder; left out</source>
        <translation>%1: keine Audiodateien in diesem Ordner; übergangen</translation>
    </message>
</context>
<context>
    <name>ErrorReport</name>
    <message>
        <source>Application Error</source>
        <translation>Anwendungsfehler</translation>
    </message>
    <message>
        <source>at line %1</source>
        <translation>in Zeile %1</translation>
    </message>
    <message>
        <source>Please email screenshot of this message to %1</source>
        <translation>Bitte senden Sie ein Bildschirmfoto dieser Meldung per E-Mail an %1</translation>
    </message>
    <message>
        <source>Unexpected error</source>
        <translation>Unerwarteter Fehler</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Add MP3 File(s)</source>
        <translation>MP3-Datei(en) hinzufügen</translation>
    </message>
    <message>
        <source>Add All MP3 File(s) In Folder</source>
        <translation>Alle MP3s aus Ordner hinzufügen</translation>
    </message>
    <message>
        <source>Clear List</source>
        <translation>Liste leeren</translation>
    </message>
    <message>
        <source>Load Sample/Example Files</source>
        <translation>Beispieldateien laden</translation>
    </message>
    <message>
        <source>Add Folder(s)</source>
        <translation>Ordner hinzufügen</translation>
    </message>
    <message>
        <source>Add All Subfolders In Folder</source>
        <translation>Alle Unterordner hinzufügen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Start Playing (%1)</source>
        <translation>Wiedergabe starten (%1)</translation>
    </message>
    <message>
        <source>Stop Playing (%1)</source>
        <translation>Wiedergabe stoppen (%1)</translation>
    </message>
    <message>
        <source>Pause (%1)</source>
        <translation>Pause (%1)</translation>
    </message>
    <message>
        <source>Resume (%1)</source>
        <translation>Fortsetzen (%1)</translation>
    </message>
    <message>
        <source>Previous MP3 (%1)</source>
        <translation>Vorherige MP3 (%1)</translation>
    </message>
    <message>
        <source>Next MP3 (%1)</source>
        <translation>Nächste MP3 (%1)</translation>
    </message>
    <message>
        <source>Random Option</source>
        <translation>Wiedergabereihenfolge</translation>
    </message>
    <message>
        <source>Play randomly</source>
        <translation>Zufällig</translation>
    </message>
    <message>
        <source>Play in order</source>
        <translation>Der Reihe nach</translation>
    </message>
    <message>
        <source>Volume Control</source>
        <translation>Lautstärkeregelung</translation>
    </message>
    <message>
        <source>Volume Level = %1</source>
        <translation>Lautstärke = %1</translation>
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
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Volume:</source>
        <translation>Lautst.:</translation>
    </message>
    <message>
        <source>Balance:</source>
        <translation>Balance:</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>MP3 File(s)</source>
        <translation>MP3-Datei(en)</translation>
    </message>
    <message>
        <source>MP3 Folder(s)</source>
        <translation>MP3-Ordner</translation>
    </message>
    <message>
        <source>Double-click item to play it. Move | line to right and out of window to reveal full names.</source>
        <translation>Doppelklicken Sie auf einen Eintrag, um ihn abzuspielen. Ziehen Sie die Trennlinie | nach rechts aus dem Fenster, um die vollständigen Namen zu sehen.</translation>
    </message>
    <message>
        <source>Drag and drop files here. Double-click item to remove it. Move | line to right and out of window to reveal full names.</source>
        <translation>Ziehen Sie Dateien hierher. Doppelklicken Sie auf einen Eintrag, um ihn zu entfernen. Ziehen Sie die Trennlinie | nach rechts aus dem Fenster, um die vollständigen Namen zu sehen.</translation>
    </message>
    <message>
        <source>Please select folder:</source>
        <translation>Bitte wählen Sie einen Ordner:</translation>
    </message>
    <message>
        <source>Add File(s) - Hold Ctrl or Shift to select multiple files</source>
        <translation>Datei(en) hinzufügen – Ctrl oder Shift gedrückt halten, um mehrere Dateien auszuwählen</translation>
    </message>
    <message>
        <source>MP3 Files (*.mp3)</source>
        <translation>MP3-Dateien (*.mp3)</translation>
    </message>
    <message>
        <source>Audio Files (%1)</source>
        <translation>Audiodateien (%1)</translation>
    </message>
    <message>
        <source>You&apos;ve selected too many files to add.<byte value="xd"/><byte value="xd"/>Please try adding via the &quot;Add All&quot; button.</source>
        <translation>Sie haben zu viele Dateien zum Hinzufügen ausgewählt.<byte value="xd"/><byte value="xd"/>Bitte verwenden Sie stattdessen die Schaltfläche „Alle MP3s aus Ordner hinzufügen“.</translation>
    </message>
    <message>
        <source>Would you like this software to open the folder where these sample files are stored (so that you can view them before working with them)?</source>
        <translation>Soll der Ordner geöffnet werden, in dem diese Beispieldateien liegen (damit Sie sie sich ansehen können, bevor Sie damit arbeiten)?</translation>
    </message>
    <message>
        <source>No program on this computer could open the folder of the sample files. You find them here:<byte value="xd"/>
%1</source>
        <translation>Kein Programm auf diesem Rechner konnte den Ordner mit den Beispieldateien öffnen. Sie finden sie hier:<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>Questions? Please contact Team Morvanta at http://%1/contact/</source>
        <translation>Fragen? Bitte wenden Sie sich an Team Morvanta unter http://%1/contact/</translation>
    </message>
    <message>
        <source>has been minimized to the system tray.<byte value="xd"/>
Click on the blue &apos;M&apos; icon (M for Morvanta) to bring the software back.</source>
        <translation>wurde in den Infobereich minimiert.<byte value="xd"/>
Klicken Sie auf das blaue „M“-Symbol (M für Morvanta), um das Programm wieder anzuzeigen.</translation>
    </message>
    <message>
        <source>Your lists and choices cannot be saved to %1 just now.<byte value="xd"/>
Plinkora keeps them while it runs and saves them there as soon as the disk allows.</source>
        <translation>Ihre Listen und Einstellungen können gerade nicht in %1 gespeichert werden.<byte value="xd"/>
Plinkora behält sie, solange es läuft, und speichert sie dort, sobald der Datenträger es zulässt.</translation>
    </message>
    <message>
        <source>Your lists and choices still cannot be saved to %1.<byte value="xd"/>
If Plinkora closes now, what changed since they were last saved will be lost. Try again, or close anyway?</source>
        <translation>Ihre Listen und Einstellungen können immer noch nicht in %1 gespeichert werden.<byte value="xd"/>
Wenn Plinkora jetzt beendet wird, gehen alle Änderungen seit dem letzten Speichern verloren. Erneut versuchen oder trotzdem schließen?</translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation>Erneut versuchen</translation>
    </message>
    <message>
        <source>Close Anyway</source>
        <translation>Trotzdem schließen</translation>
    </message>
</context>
<context>
    <name>Mpris</name>
    <message>
        <source>Plinkora opens files and folders of this machine that exist, not %1</source>
        <translation>Plinkora öffnet nur vorhandene Dateien und Ordner auf diesem Rechner, nicht %1</translation>
    </message>
</context>
<context>
    <name>Notifications</name>
    <message>
        <source>Next</source>
        <translation>Nächster Titel</translation>
    </message>
</context>
<context>
    <name>Player</name>
    <message>
        <source>No files added.</source>
        <translation>Keine Dateien hinzugefügt.</translation>
    </message>
    <message>
        <source>You must open or select a file first.</source>
        <translation>Sie müssen zuerst eine Datei öffnen oder auswählen.</translation>
    </message>
    <message>
        <source>File selected does not exists.</source>
        <translation>Die ausgewählte Datei existiert nicht.</translation>
    </message>
    <message>
        <source>Please start playing first.</source>
        <translation>Bitte starten Sie zuerst die Wiedergabe.</translation>
    </message>
    <message>
        <source>There is no sound output: no sound server (PipeWire or PulseAudio) is running. Plinkora will play as soon as there is one.</source>
        <translation>Keine Tonausgabe: Es läuft kein Soundserver (PipeWire oder PulseAudio). Plinkora beginnt mit der Wiedergabe, sobald einer verfügbar ist.</translation>
    </message>
    <message>
        <source>This file needs a decoder that is not installed, so Plinkora skips it. Install the package %1 to play such files.</source>
        <translation>Für diese Datei wird ein Decoder benötigt, der nicht installiert ist; Plinkora überspringt sie daher. Installieren Sie das Paket %1, um solche Dateien abzuspielen.</translation>
    </message>
</context>
<context>
    <name>TrayTip</name>
    <message>
        <source>Folders checked only every few minutes: %1 (raise fs.inotify.max_user_watches to follow them at once)</source>
        <translation>Nur alle paar Minuten geprüfte Ordner: %1 (erhöhen Sie fs.inotify.max_user_watches, um ihnen sofort zu folgen)</translation>
    </message>
    <message>
        <source>Measuring loudness: %1 of %2</source>
        <translation>Lautheit wird gemessen: %1 von %2</translation>
    </message>
</context>
</TS>
