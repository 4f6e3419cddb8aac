<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>ChoicesMenu</name>
    <message>
        <source>Shuffle Each Track Once</source>
        <translation>Aleatorio: cada pista una sola vez</translation>
    </message>
    <message>
        <source>Shuffle Whole Folders</source>
        <translation>Aleatorio: carpetas enteras</translation>
    </message>
    <message>
        <source>Show Track Changes</source>
        <translation>Mostrar los cambios de pista</translation>
    </message>
    <message>
        <source>Resume Where I Left Off</source>
        <translation>Continuar donde lo dejé</translation>
    </message>
    <message>
        <source>Stop After This Track</source>
        <translation>Detener después de esta pista</translation>
    </message>
    <message>
        <source>Match Loudness</source>
        <translation>Igualar el volumen</translation>
    </message>
    <message>
        <source>Play All Audio Formats</source>
        <translation>Reproducir todos los formatos de audio</translation>
    </message>
    <message>
        <source>Follow Folder Changes</source>
        <translation>Seguir los cambios de las carpetas</translation>
    </message>
    <message>
        <source>Match Loudness (%1 of %2)</source>
        <translation>Igualar el volumen (%1 de %2)</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>start or stop playing in the running player</source>
        <translation>iniciar o detener la reproducción en el reproductor en ejecución</translation>
    </message>
    <message>
        <source>pause or resume the running player</source>
        <translation>pausar o reanudar el reproductor en ejecución</translation>
    </message>
    <message>
        <source>play the previous track in the running player</source>
        <translation>reproducir la pista anterior en el reproductor en ejecución</translation>
    </message>
    <message>
        <source>play the next track in the running player</source>
        <translation>reproducir la pista siguiente en el reproductor en ejecución</translation>
    </message>
    <message>
        <source>show this help and end</source>
        <translation>mostrar esta ayuda y salir</translation>
    </message>
    <message>
        <source>show the version and end</source>
        <translation>mostrar la versión y salir</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos; (see --help)</source>
        <translation>opción desconocida «%1» (véase --help)</translation>
    </message>
    <message>
        <source>give one command at a time</source>
        <translation>indique un solo comando cada vez</translation>
    </message>
    <message>
        <source>a command takes no files</source>
        <translation>un comando no admite archivos</translation>
    </message>
    <message>
        <source>an empty argument names no file; left out</source>
        <translation>un argumento vacío no designa ningún archivo; se omite</translation>
    </message>
    <message>
        <source>Plinkora is not running</source>
        <translation>Plinkora no se está ejecutando</translation>
    </message>
    <message>
        <source>the running Plinkora does not answer</source>
        <translation>el Plinkora en ejecución no responde</translation>
    </message>
    <message>
        <source>none of the files given can be played</source>
        <translation>no se puede reproducir ninguno de los archivos indicados</translation>
    </message>
    <message>
        <source>%1: no such file or folder; left out</source>
        <translation>%1: no existe el archivo o la carpeta; se omite</translation>
    </message>
    <message>
        <source>%1: neither a regular file nor a folder; left out</source>
        <translation>%1: no es un archivo normal ni una carpeta; se omite</translation>
    </message>
    <message>
        <source>measure the loudness of the files and folders given and print, for each file: LUFS, dBTP, track gain, folder gain (dB), path; tab-separated, &quot;-&quot; where unknown</source>
        <translation>medir el volumen de los archivos y carpetas indicados y mostrar, para cada archivo: LUFS, dBTP, ganancia de pista, ganancia de carpeta (dB), ruta; separados por tabuladores, «-» si se desconoce</translation>
    </message>
    <message>
        <source>--measure-loudness needs files or folders to measure</source>
        <translation>--measure-loudness necesita archivos o carpetas que medir</translation>
    </message>
    <message>
        <source>%1: could not be measured (it cannot be decoded, has gone, or no decoder for its format is installed)</source>
        <translation>%1: no se pudo medir (no se puede decodificar, ya no existe o no hay ningún decodificador instalado para su formato)</translation>
    </message>
    <message>
        <source>Usage: plinkora [FILE | FOLDER]...
       plinkora %1
       plinkora --measure-loudness FILE | FOLDER...
Plays audio files, at random or in order. Files and folders given are added to the file list
as if dropped onto it, and the first audio file among them plays; a running player takes them
instead of a new one.
</source>
        <translation>Uso: plinkora [ARCHIVO | CARPETA]...
     plinkora %1
     plinkora --measure-loudness ARCHIVO | CARPETA...
Reproduce archivos de audio, al azar o en orden. Los archivos y carpetas indicados se añaden a la lista de archivos
como si se hubieran soltado sobre ella, y se reproduce el primer archivo de audio de entre ellos; si ya hay un
reproductor en ejecución, los recibe él en lugar de abrirse uno nuevo.
</translation>
    </message>
    <message>
        <source>%1: no audio files in this folder; left out</source>
        <translation>%1: no hay archivos de audio en esta carpeta; se omite</translation>
    </message>
</context>
<context>
    <name>ErrorReport</name>
    <message>
        <source>Application Error</source>
        <translation>Error de la aplicación</translation>
    </message>
    <message>
        <source>at line %1</source>
        <translation>en la línea %1</translation>
    </message>
    <message>
        <source>Please email screenshot of this message to %1</source>
        <translation>Envíe una captura de pantalla de este mensaje por correo electrónico a %1</translation>
    </message>
    <message>
        <source>Unexpected error</source>
        <translation>Error inesperado</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Add MP3 File(s)</source>
        <translation>Añadir archivos MP3</translation>
    </message>
    <message>
        <source>Add All MP3 File(s) In Folder</source>
        <translation>Añadir los MP3 de una carpeta</translation>
    </message>
    <message>
        <source>Clear List</source>
        <translation>Vaciar la lista</translation>
    </message>
    <message>
        <source>Load Sample/Example Files</source>
        <translation>Cargar archivos de ejemplo</translation>
    </message>
    <message>
        <source>Add Folder(s)</source>
        <translation>Añadir carpetas</translation>
    </message>
    <message>
        <source>Add All Subfolders In Folder</source>
        <translation>Añadir todas las subcarpetas</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Start Playing (%1)</source>
        <translation>Iniciar la reproducción (%1)</translation>
    </message>
    <message>
        <source>Stop Playing (%1)</source>
        <translation>Detener la reproducción (%1)</translation>
    </message>
    <message>
        <source>Pause (%1)</source>
        <translation>Pausa (%1)</translation>
    </message>
    <message>
        <source>Resume (%1)</source>
        <translation>Reanudar (%1)</translation>
    </message>
    <message>
        <source>Previous MP3 (%1)</source>
        <translation>MP3 anterior (%1)</translation>
    </message>
    <message>
        <source>Next MP3 (%1)</source>
        <translation>MP3 siguiente (%1)</translation>
    </message>
    <message>
        <source>Random Option</source>
        <translation>Orden de reproducción</translation>
    </message>
    <message>
        <source>Play randomly</source>
        <translation>Aleatorio</translation>
    </message>
    <message>
        <source>Play in order</source>
        <translation>En orden</translation>
    </message>
    <message>
        <source>Volume Control</source>
        <translation>Control de volumen</translation>
    </message>
    <message>
        <source>Volume Level = %1</source>
        <translation>Nivel de volumen = %1</translation>
    </message>
    <message>
        <source>Min.</source>
        <translation>Mín.</translation>
    </message>
    <message>
        <source>Max.</source>
        <translation>Máx.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Volume:</source>
        <translation>Vol.:</translation>
    </message>
    <message>
        <source>Balance:</source>
        <translation>Balance:</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>Veloc.:</translation>
    </message>
    <message>
        <source>MP3 File(s)</source>
        <translation>Archivos MP3</translation>
    </message>
    <message>
        <source>MP3 Folder(s)</source>
        <translation>Carpetas MP3</translation>
    </message>
    <message>
        <source>Double-click item to play it. Move | line to right and out of window to reveal full names.</source>
        <translation>Haga doble clic en un elemento para reproducirlo. Mueva la línea | hacia la derecha, fuera de la ventana, para ver los nombres completos.</translation>
    </message>
    <message>
        <source>Drag and drop files here. Double-click item to remove it. Move | line to right and out of window to reveal full names.</source>
        <translation>Arrastre y suelte archivos aquí. Haga doble clic en un elemento para quitarlo. Mueva la línea | hacia la derecha, fuera de la ventana, para ver los nombres completos.</translation>
    </message>
    <message>
        <source>Please select folder:</source>
        <translation>Seleccione una carpeta:</translation>
    </message>
    <message>
        <source>Add File(s) - Hold Ctrl or Shift to select multiple files</source>
        <translation>Añadir archivos – mantenga pulsada Ctrl o Shift para seleccionar varios archivos</translation>
    </message>
    <message>
        <source>MP3 Files (*.mp3)</source>
        <translation>Archivos MP3 (*.mp3)</translation>
    </message>
    <message>
        <source>Audio Files (%1)</source>
        <translation>Archivos de audio (%1)</translation>
    </message>
    <message>
        <source>You&apos;ve selected too many files to add.<byte value="xd"/><byte value="xd"/>Please try adding via the &quot;Add All&quot; button.</source>
        <translation>Ha seleccionado demasiados archivos para añadir.<byte value="xd"/><byte value="xd"/>Pruebe a añadirlos con el botón «Añadir los MP3 de una carpeta».</translation>
    </message>
    <message>
        <source>Would you like this software to open the folder where these sample files are stored (so that you can view them before working with them)?</source>
        <translation>¿Quiere abrir la carpeta donde se guardan estos archivos de ejemplo (para poder verlos antes de trabajar con ellos)?</translation>
    </message>
    <message>
        <source>No program on this computer could open the folder of the sample files. You find them here:<byte value="xd"/>
%1</source>
        <translation>Ningún programa de este equipo ha podido abrir la carpeta de los archivos de ejemplo. Los encontrará aquí:<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>Questions? Please contact Team Morvanta at http://%1/contact/</source>
        <translation>¿Preguntas? Póngase en contacto con Team Morvanta en http://%1/contact/</translation>
    </message>
    <message>
        <source>has been minimized to the system tray.<byte value="xd"/>
Click on the blue &apos;M&apos; icon (M for Morvanta) to bring the software back.</source>
        <translation>se ha minimizado en el área de notificación.<byte value="xd"/>
Pulse el icono azul «M» (M de Morvanta) para volver a mostrar el programa.</translation>
    </message>
    <message>
        <source>Your lists and choices cannot be saved to %1 just now.<byte value="xd"/>
Plinkora keeps them while it runs and saves them there as soon as the disk allows.</source>
        <translation>Sus listas y opciones no se pueden guardar en %1 en este momento.<byte value="xd"/>
Plinkora las conserva mientras se ejecuta y las guardará allí en cuanto el disco lo permita.</translation>
    </message>
    <message>
        <source>Your lists and choices still cannot be saved to %1.<byte value="xd"/>
If Plinkora closes now, what changed since they were last saved will be lost. Try again, or close anyway?</source>
        <translation>Sus listas y opciones siguen sin poder guardarse en %1.<byte value="xd"/>
Si Plinkora se cierra ahora, se perderán los cambios hechos desde la última vez que se guardaron. ¿Reintentar o cerrar de todos modos?</translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation>Reintentar</translation>
    </message>
    <message>
        <source>Close Anyway</source>
        <translation>Cerrar de todos modos</translation>
    </message>
</context>
<context>
    <name>Mpris</name>
    <message>
        <source>Plinkora opens files and folders of this machine that exist, not %1</source>
        <translation>Plinkora solo abre archivos y carpetas existentes de este equipo, no %1</translation>
    </message>
</context>
<context>
    <name>Notifications</name>
    <message>
        <source>Next</source>
        <translation>Siguiente</translation>
    </message>
</context>
<context>
    <name>Player</name>
    <message>
        <source>No files added.</source>
        <translation>No se han añadido archivos.</translation>
    </message>
    <message>
        <source>You must open or select a file first.</source>
        <translation>Primero debe abrir o seleccionar un archivo.</translation>
    </message>
    <message>
        <source>File selected does not exists.</source>
        <translation>El archivo seleccionado no existe.</translation>
    </message>
    <message>
        <source>Please start playing first.</source>
        <translation>Primero inicie la reproducción.</translation>
    </message>
    <message>
        <source>There is no sound output: no sound server (PipeWire or PulseAudio) is running. Plinkora will play as soon as there is one.</source>
        <translation>No hay salida de sonido: no se está ejecutando ningún servidor de sonido (PipeWire o PulseAudio). Plinkora empezará a reproducir en cuanto haya uno.</translation>
    </message>
    <message>
        <source>This file needs a decoder that is not installed, so Plinkora skips it. Install the package %1 to play such files.</source>
        <translation>Este archivo necesita un decodificador que no está instalado, así que Plinkora lo omite. Instale el paquete %1 para reproducir este tipo de archivos.</translation>
    </message>
</context>
<context>
    <name>TrayTip</name>
    <message>
        <source>Folders checked only every few minutes: %1 (raise fs.inotify.max_user_watches to follow them at once)</source>
        <translation>Carpetas que solo se comprueban cada pocos minutos: %1 (aumente fs.inotify.max_user_watches para seguirlas al instante)</translation>
    </message>
    <message>
        <source>Measuring loudness: %1 of %2</source>
        <translation>Midiendo el volumen: %1 de %2</translation>
    </message>
</context>
</TS>
