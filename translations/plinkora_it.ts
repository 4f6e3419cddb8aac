<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>ChoicesMenu</name>
    <message>
        <source>Shuffle Each Track Once</source>
        <translation>Mescola senza ripetere i brani</translation>
    </message>
    <message>
        <source>Shuffle Whole Folders</source>
        <translation>Mescola cartelle intere</translation>
    </message>
    <message>
        <source>Show Track Changes</source>
        <translation>Notifica il cambio di brano</translation>
    </message>
    <message>
        <source>Resume Where I Left Off</source>
        <translation>Riprendi dall&apos;ultimo punto di ascolto</translation>
    </message>
    <message>
        <source>Stop After This Track</source>
        <translation>Ferma dopo questo brano</translation>
    </message>
    <message>
        <source>Match Loudness</source>
        <translation>Uniforma il volume dei brani</translation>
    </message>
    <message>
        <source>Play All Audio Formats</source>
        <translation>Riproduci tutti i formati audio</translation>
    </message>
    <message>
        <source>Follow Folder Changes</source>
        <translation>Segui le modifiche delle cartelle</translation>
    </message>
    <message>
        <source>Match Loudness (%1 of %2)</source>
        <translation>Uniforma il volume dei brani (%1 di %2)</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>start or stop playing in the running player</source>
        <translation>avvia o ferma la riproduzione nel lettore in esecuzione</translation>
    </message>
    <message>
        <source>pause or resume the running player</source>
        <translation>mette in pausa o riprende il lettore in esecuzione</translation>
    </message>
    <message>
        <source>play the previous track in the running player</source>
        <translation>riproduce il brano precedente nel lettore in esecuzione</translation>
    </message>
    <message>
        <source>play the next track in the running player</source>
        <translation>riproduce il brano successivo nel lettore in esecuzione</translation>
    </message>
    <message>
        <source>show this help and end</source>
        <translation>mostra questo aiuto ed esce</translation>
    </message>
    <message>
        <source>show the version and end</source>
        <translation>mostra la versione ed esce</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos; (see --help)</source>
        <translation>opzione sconosciuta &apos;%1&apos; (vedi --help)</translation>
    </message>
    <message>
        <source>give one command at a time</source>
        <translation>indicare un solo comando alla volta</translation>
    </message>
    <message>
        <source>a command takes no files</source>
        <translation>un comando non accetta file</translation>
    </message>
    <message>
        <source>an empty argument names no file; left out</source>
        <translation>un argomento vuoto non indica alcun file; ignorato</translation>
    </message>
    <message>
        <source>Plinkora is not running</source>
        <translation>Plinkora non è in esecuzione</translation>
    </message>
    <message>
        <source>the running Plinkora does not answer</source>
        <translation>Plinkora in esecuzione non risponde</translation>
    </message>
    <message>
        <source>none of the files given can be played</source>
        <translation>nessuno dei file indicati può essere riprodotto</translation>
    </message>
    <message>
        <source>%1: no such file or folder; left out</source>
        <translation>%1: file o cartella inesistente; ignorato</translation>
    </message>
    <message>
        <source>%1: neither a regular file nor a folder; left out</source>
        <translation>%1: non è né un file normale né una cartella; ignorato</translation>
    </message>
    <message>
        <source>measure the loudness of the files and folders given and print, for each file: LUFS, dBTP, track gain, folder gain (dB), path; tab-separated, &quot;-&quot; where unknown</source>
        <translation>misura il volume dei file e delle cartelle indicati e stampa, per ogni file: LUFS, dBTP, guadagno del brano, guadagno della cartella (dB), percorso; separati da tabulazioni, &apos;-&apos; se sconosciuto</translation>
    </message>
    <message>
        <source>--measure-loudness needs files or folders to measure</source>
        <translation>--measure-loudness richiede file o cartelle da misurare</translation>
    </message>
    <message>
        <source>%1: could not be measured (it cannot be decoded, has gone, or no decoder for its format is installed)</source>
        <translation>%1: impossibile misurarlo (non decodificabile, non più presente o nessun decodificatore installato per il suo formato)</translation>
    </message>
    <message>
        <source>Usage: plinkora [FILE | FOLDER]...
       plinkora %1
       plinkora --measure-loudness FILE | FOLDER...
Plays audio files, at random or in order. Files and folders given are added to the file list
as if dropped onto it, and the first audio file among them plays; a running player takes them
instead of a new one.
</source>
        <translation>Uso: plinkora [FILE | CARTELLA]...
     plinkora %1
     plinkora --measure-loudness FILE | CARTELLA...
Riproduce file audio, in ordine casuale o in sequenza. I file e le cartelle indicati vengono aggiunti all&apos;elenco dei file
come se vi fossero stati trascinati, e viene riprodotto il primo file audio tra essi; se un lettore è già in esecuzione,
li riceve quello invece di uno nuovo.
</translation>
    </message>
    <message>
        <source>%1: no audio files in this folder; left out</source>
        <translation>%1: nessun file audio in questa cartella; ignorata</translation>
    </message>
</context>
<context>
    <name>ErrorReport</name>
    <message>
        <source>Application Error</source>
        <translation>Errore dell&apos;applicazione</translation>
    </message>
    <message>
        <source>at line %1</source>
        <translation>alla riga %1</translation>
    </message>
    <message>
        <source>Please email screenshot of this message to %1</source>
        <translation>Invia per email una schermata di questo messaggio a %1</translation>
    </message>
    <message>
        <source>Unexpected error</source>
        <translation>Errore imprevisto</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Add MP3 File(s)</source>
        <translation>Aggiungi file MP3</translation>
    </message>
    <message>
        <source>Add All MP3 File(s) In Folder</source>
        <translation>Aggiungi gli MP3 di una cartella</translation>
    </message>
    <message>
        <source>Clear List</source>
        <translation>Svuota elenco</translation>
    </message>
    <message>
        <source>Load Sample/Example Files</source>
        <translation>Carica file di esempio</translation>
    </message>
    <message>
        <source>Add Folder(s)</source>
        <translation>Aggiungi cartelle</translation>
    </message>
    <message>
        <source>Add All Subfolders In Folder</source>
        <translation>Aggiungi tutte le sottocartelle</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aiuto</translation>
    </message>
    <message>
        <source>Start Playing (%1)</source>
        <translation>Avvia riproduzione (%1)</translation>
    </message>
    <message>
        <source>Stop Playing (%1)</source>
        <translation>Ferma riproduzione (%1)</translation>
    </message>
    <message>
        <source>Pause (%1)</source>
        <translation>Pausa (%1)</translation>
    </message>
    <message>
        <source>Resume (%1)</source>
        <translation>Riprendi (%1)</translation>
    </message>
    <message>
        <source>Previous MP3 (%1)</source>
        <translation>MP3 precedente (%1)</translation>
    </message>
    <message>
        <source>Next MP3 (%1)</source>
        <translation>MP3 successivo (%1)</translation>
    </message>
    <message>
        <source>Random Option</source>
        <translation>Modalità di riproduzione</translation>
    </message>
    <message>
        <source>Play randomly</source>
        <translation>Casuale</translation>
    </message>
    <message>
        <source>Play in order</source>
        <translation>In ordine</translation>
    </message>
    <message>
        <source>Volume Control</source>
        <translation>Controllo volume</translation>
    </message>
    <message>
        <source>Volume Level = %1</source>
        <translation>Livello volume = %1</translation>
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
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>Volume:</source>
        <translation>Volume:</translation>
    </message>
    <message>
        <source>Balance:</source>
        <translation>Bilanc.:</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>Veloc.:</translation>
    </message>
    <message>
        <source>MP3 File(s)</source>
        <translation>File MP3</translation>
    </message>
    <message>
        <source>MP3 Folder(s)</source>
        <translation>Cartelle MP3</translation>
    </message>
    <message>
        <source>Double-click item to play it. Move | line to right and out of window to reveal full names.</source>
        <translation>Fai doppio clic su una voce per riprodurla. Sposta la linea | verso destra, fuori dalla finestra, per vedere i nomi completi.</translation>
    </message>
    <message>
        <source>Drag and drop files here. Double-click item to remove it. Move | line to right and out of window to reveal full names.</source>
        <translation>Trascina qui i file. Fai doppio clic su una voce per rimuoverla. Sposta la linea | verso destra, fuori dalla finestra, per vedere i nomi completi.</translation>
    </message>
    <message>
        <source>Please select folder:</source>
        <translation>Seleziona una cartella:</translation>
    </message>
    <message>
        <source>Add File(s) - Hold Ctrl or Shift to select multiple files</source>
        <translation>Aggiungi file - Tieni premuto Ctrl o Shift per selezionare più file</translation>
    </message>
    <message>
        <source>MP3 Files (*.mp3)</source>
        <translation>File MP3 (*.mp3)</translation>
    </message>
    <message>
        <source>Audio Files (%1)</source>
        <translation>File audio (%1)</translation>
    </message>
    <message>
        <source>You&apos;ve selected too many files to add.<byte value="xd"/><byte value="xd"/>Please try adding via the &quot;Add All&quot; button.</source>
        <translation>Hai selezionato troppi file da aggiungere.<byte value="xd"/><byte value="xd"/>Prova ad aggiungerli con il pulsante “Aggiungi gli MP3 di una cartella”.</translation>
    </message>
    <message>
        <source>Would you like this software to open the folder where these sample files are stored (so that you can view them before working with them)?</source>
        <translation>Vuoi aprire la cartella in cui si trovano questi file di esempio (così puoi vederli prima di usarli)?</translation>
    </message>
    <message>
        <source>No program on this computer could open the folder of the sample files. You find them here:<byte value="xd"/>
%1</source>
        <translation>Nessun programma su questo computer è riuscito ad aprire la cartella dei file di esempio. Li trovi qui:<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>Questions? Please contact Team Morvanta at http://%1/contact/</source>
        <translation>Domande? Contatta il Team Morvanta su http://%1/contact/</translation>
    </message>
    <message>
        <source>has been minimized to the system tray.<byte value="xd"/>
Click on the blue &apos;M&apos; icon (M for Morvanta) to bring the software back.</source>
        <translation>è stato ridotto a icona nell&apos;area di notifica.<byte value="xd"/>
Fai clic sull&apos;icona blu “M” (M come Morvanta) per riaprire il programma.</translation>
    </message>
    <message>
        <source>Your lists and choices cannot be saved to %1 just now.<byte value="xd"/>
Plinkora keeps them while it runs and saves them there as soon as the disk allows.</source>
        <translation>Al momento non è possibile salvare elenchi e opzioni nel file %1.<byte value="xd"/>
Plinkora li conserva finché è in esecuzione e li salverà lì non appena il disco lo permetterà.</translation>
    </message>
    <message>
        <source>Your lists and choices still cannot be saved to %1.<byte value="xd"/>
If Plinkora closes now, what changed since they were last saved will be lost. Try again, or close anyway?</source>
        <translation>Non è ancora possibile salvare elenchi e opzioni nel file %1.<byte value="xd"/>
Se Plinkora viene chiuso ora, le modifiche fatte dall&apos;ultimo salvataggio andranno perse. Riprovare o chiudere comunque?</translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation>Riprova</translation>
    </message>
    <message>
        <source>Close Anyway</source>
        <translation>Chiudi comunque</translation>
    </message>
</context>
<context>
    <name>Mpris</name>
    <message>
        <source>Plinkora opens files and folders of this machine that exist, not %1</source>
        <translation>Plinkora apre solo file e cartelle esistenti su questo computer, non %1</translation>
    </message>
</context>
<context>
    <name>Notifications</name>
    <message>
        <source>Next</source>
        <translation>Successivo</translation>
    </message>
</context>
<context>
    <name>Player</name>
    <message>
        <source>No files added.</source>
        <translation>Nessun file aggiunto.</translation>
    </message>
    <message>
        <source>You must open or select a file first.</source>
        <translation>Prima apri o seleziona un file.</translation>
    </message>
    <message>
        <source>File selected does not exists.</source>
        <translation>Il file selezionato non esiste.</translation>
    </message>
    <message>
        <source>Please start playing first.</source>
        <translation>Prima avvia la riproduzione.</translation>
    </message>
    <message>
        <source>There is no sound output: no sound server (PipeWire or PulseAudio) is running. Plinkora will play as soon as there is one.</source>
        <translation>Nessuna uscita audio: non è in esecuzione alcun server audio (PipeWire o PulseAudio). Plinkora inizierà a riprodurre non appena ce ne sarà uno.</translation>
    </message>
    <message>
        <source>This file needs a decoder that is not installed, so Plinkora skips it. Install the package %1 to play such files.</source>
        <translation>Questo file richiede un decodificatore non installato, quindi Plinkora lo salta. Installa il pacchetto %1 per riprodurre file di questo tipo.</translation>
    </message>
</context>
<context>
    <name>TrayTip</name>
    <message>
        <source>Folders checked only every few minutes: %1 (raise fs.inotify.max_user_watches to follow them at once)</source>
        <translation>Cartelle controllate solo ogni pochi minuti: %1 (aumenta fs.inotify.max_user_watches per seguirle subito)</translation>
    </message>
    <message>
        <source>Measuring loudness: %1 of %2</source>
        <translation>Misurazione del volume: %1 di %2</translation>
    </message>
</context>
</TS>
