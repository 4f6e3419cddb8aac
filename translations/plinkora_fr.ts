<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>ChoicesMenu</name>
    <message>
        <source>Shuffle Each Track Once</source>
        <translation>Aléatoire&#xa0;: chaque piste une seule fois</translation>
    </message>
    <message>
        <source>Shuffle Whole Folders</source>
        <translation>Aléatoire&#xa0;: dossiers entiers</translation>
    </message>
    <message>
        <source>Show Track Changes</source>
        <translation>Afficher les changements de piste</translation>
    </message>
    <message>
        <source>Resume Where I Left Off</source>
        <translation>Reprendre là où j’en étais</translation>
    </message>
    <message>
        <source>Stop After This Track</source>
        <translation>Arrêter après cette piste</translation>
    </message>
    <message>
        <source>Match Loudness</source>
        <translation>Harmoniser le volume sonore</translation>
    </message>
    <message>
        <source>Play All Audio Formats</source>
        <translation>Lire tous les formats audio</translation>
    </message>
    <message>
        <source>Follow Folder Changes</source>
        <translation>Suivre les changements des dossiers</translation>
    </message>
    <message>
        <source>Match Loudness (%1 of %2)</source>
        <translation>Harmoniser le volume sonore (%1 sur %2)</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>start or stop playing in the running player</source>
        <translation>démarrer ou arrêter la lecture dans le lecteur déjà lancé</translation>
    </message>
    <message>
        <source>pause or resume the running player</source>
        <translation>mettre en pause ou reprendre la lecture dans le lecteur déjà lancé</translation>
    </message>
    <message>
        <source>play the previous track in the running player</source>
        <translation>lire la piste précédente dans le lecteur déjà lancé</translation>
    </message>
    <message>
        <source>play the next track in the running player</source>
        <translation>lire la piste suivante dans le lecteur déjà lancé</translation>
    </message>
    <message>
        <source>show this help and end</source>
        <translation>afficher cette aide et quitter</translation>
    </message>
    <message>
        <source>show the version and end</source>
        <translation>afficher la version et quitter</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos; (see --help)</source>
        <translation>option inconnue «&#xa0;%1&#xa0;» (voir --help)</translation>
    </message>
    <message>
        <source>give one command at a time</source>
        <translation>indiquez une seule commande à la fois</translation>
    </message>
    <message>
        <source>a command takes no files</source>
        <translation>une commande n’accepte aucun fichier</translation>
    </message>
    <message>
        <source>an empty argument names no file; left out</source>
        <translation>un argument vide ne désigne aucun fichier&#xa0;; ignoré</translation>
    </message>
    <message>
        <source>Plinkora is not running</source>
        <translation>Plinkora n’est pas lancé</translation>
    </message>
    <message>
        <source>the running Plinkora does not answer</source>
        <translation>le Plinkora déjà lancé ne répond pas</translation>
    </message>
    <message>
        <source>none of the files given can be played</source>
        <translation>aucun des fichiers indiqués ne peut être lu</translation>
    </message>
    <message>
        <source>%1: no such file or folder; left out</source>
        <translation>%1&#xa0;: fichier ou dossier introuvable&#xa0;; ignoré</translation>
    </message>
    <message>
        <source>%1: neither a regular file nor a folder; left out</source>
        <translation>%1&#xa0;: ni un fichier ordinaire ni un dossier&#xa0;; ignoré</translation>
    </message>
    <message>
        <source>measure the loudness of the files and folders given and print, for each file: LUFS, dBTP, track gain, folder gain (dB), path; tab-separated, &quot;-&quot; where unknown</source>
        <translation>mesurer le volume sonore des fichiers et dossiers indiqués et afficher, pour chaque fichier&#xa0;: LUFS, dBTP, gain de la piste, gain du dossier (dB), chemin&#xa0;; séparés par des tabulations, «&#xa0;-&#xa0;» si inconnu</translation>
    </message>
    <message>
        <source>--measure-loudness needs files or folders to measure</source>
        <translation>--measure-loudness attend des fichiers ou des dossiers à mesurer</translation>
    </message>
    <message>
        <source>%1: could not be measured (it cannot be decoded, has gone, or no decoder for its format is installed)</source>
        <translation>%1&#xa0;: mesure impossible (fichier non décodable, disparu, ou aucun décodeur installé pour son format)</translation>
    </message>
    <message>
        <source>Usage: plinkora [FILE | FOLDER]...
       plinkora %1
       plinkora --measure-loudness FILE | FOLDER...
Plays audio files, at random or in order. Files and folders given are added to the file list
as if dropped onto it, and the first audio file among them plays; a running player takes them
instead of a new one.
</source>
        <translation>Utilisation&#xa0;: plinkora [FICHIER | DOSSIER]...
              plinkora %1
              plinkora --measure-loudness FICHIER | DOSSIER...
Lit des fichiers audio, au hasard ou dans l’ordre. Les fichiers et dossiers indiqués sont ajoutés à la liste de fichiers
comme s’ils y avaient été déposés, et le premier fichier audio parmi eux est lu&#xa0;; un lecteur déjà lancé les reçoit
au lieu d’en démarrer un nouveau.
</translation>
    </message>
    <message>
        <source>%1: no audio files in this folder; left out</source>
        <translation>%1&#xa0;: aucun fichier audio dans ce dossier&#xa0;; ignoré</translation>
    </message>
</context>
<context>
    <name>ErrorReport</name>
    <message>
        <source>Application Error</source>
        <translation>Erreur de l’application</translation>
    </message>
    <message>
        <source>at line %1</source>
        <translation>à la ligne %1</translation>
    </message>
    <message>
        <source>Please email screenshot of this message to %1</source>
        <translation>Veuillez envoyer une capture d’écran de ce message par courriel à %1</translation>
    </message>
    <message>
        <source>Unexpected error</source>
        <translation>Erreur inattendue</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Add MP3 File(s)</source>
        <translation>Ajouter des fichiers MP3</translation>
    </message>
    <message>
        <source>Add All MP3 File(s) In Folder</source>
        <translation>Ajouter tous les MP3 d’un dossier</translation>
    </message>
    <message>
        <source>Clear List</source>
        <translation>Vider la liste</translation>
    </message>
    <message>
        <source>Load Sample/Example Files</source>
        <translation>Charger les fichiers d’exemple</translation>
    </message>
    <message>
        <source>Add Folder(s)</source>
        <translation>Ajouter des dossiers</translation>
    </message>
    <message>
        <source>Add All Subfolders In Folder</source>
        <translation>Ajouter tous les sous-dossiers</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Start Playing (%1)</source>
        <translation>Lancer la lecture (%1)</translation>
    </message>
    <message>
        <source>Stop Playing (%1)</source>
        <translation>Arrêter la lecture (%1)</translation>
    </message>
    <message>
        <source>Pause (%1)</source>
        <translation>Pause (%1)</translation>
    </message>
    <message>
        <source>Resume (%1)</source>
        <translation>Reprendre (%1)</translation>
    </message>
    <message>
        <source>Previous MP3 (%1)</source>
        <translation>MP3 précédent (%1)</translation>
    </message>
    <message>
        <source>Next MP3 (%1)</source>
        <translation>MP3 suivant (%1)</translation>
    </message>
    <message>
        <source>Random Option</source>
        <translation>Ordre de lecture</translation>
    </message>
    <message>
        <source>Play randomly</source>
        <translation>Aléatoire</translation>
    </message>
    <message>
        <source>Play in order</source>
        <translation>Dans l’ordre</translation>
    </message>
    <message>
        <source>Volume Control</source>
        <translation>Réglage du volume</translation>
    </message>
    <message>
        <source>Volume Level = %1</source>
        <translation>Niveau du volume = %1</translation>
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
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Volume:</source>
        <translation>Vol.&#xa0;:</translation>
    </message>
    <message>
        <source>Balance:</source>
        <translation>Bal.&#xa0;:</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>Vit.&#xa0;:</translation>
    </message>
    <message>
        <source>MP3 File(s)</source>
        <translation>Fichiers MP3</translation>
    </message>
    <message>
        <source>MP3 Folder(s)</source>
        <translation>Dossiers MP3</translation>
    </message>
    <message>
        <source>Double-click item to play it. Move | line to right and out of window to reveal full names.</source>
        <translation>Double-cliquez sur un élément pour le lire. Déplacez la ligne | vers la droite, hors de la fenêtre, pour voir les noms complets.</translation>
    </message>
    <message>
        <source>Drag and drop files here. Double-click item to remove it. Move | line to right and out of window to reveal full names.</source>
        <translation>Glissez-déposez des fichiers ici. Double-cliquez sur un élément pour le retirer. Déplacez la ligne | vers la droite, hors de la fenêtre, pour voir les noms complets.</translation>
    </message>
    <message>
        <source>Please select folder:</source>
        <translation>Veuillez choisir un dossier&#xa0;:</translation>
    </message>
    <message>
        <source>Add File(s) - Hold Ctrl or Shift to select multiple files</source>
        <translation>Ajouter des fichiers – maintenez Ctrl ou Shift pour en sélectionner plusieurs</translation>
    </message>
    <message>
        <source>MP3 Files (*.mp3)</source>
        <translation>Fichiers MP3 (*.mp3)</translation>
    </message>
    <message>
        <source>Audio Files (%1)</source>
        <translation>Fichiers audio (%1)</translation>
    </message>
    <message>
        <source>You&apos;ve selected too many files to add.<byte value="xd"/><byte value="xd"/>Please try adding via the &quot;Add All&quot; button.</source>
        <translation>Vous avez sélectionné trop de fichiers à ajouter.<byte value="xd"/><byte value="xd"/>Essayez plutôt le bouton «&#xa0;Ajouter tous les MP3 d’un dossier&#xa0;».</translation>
    </message>
    <message>
        <source>Would you like this software to open the folder where these sample files are stored (so that you can view them before working with them)?</source>
        <translation>Voulez-vous ouvrir le dossier où sont enregistrés ces fichiers d’exemple (pour pouvoir les consulter avant de les utiliser)&#xa0;?</translation>
    </message>
    <message>
        <source>No program on this computer could open the folder of the sample files. You find them here:<byte value="xd"/>
%1</source>
        <translation>Aucun programme de cet ordinateur n’a pu ouvrir le dossier des fichiers d’exemple. Ils se trouvent ici&#xa0;:<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>Questions? Please contact Team Morvanta at http://%1/contact/</source>
        <translation>Des questions&#xa0;? Contactez Team Morvanta à l’adresse http://%1/contact/</translation>
    </message>
    <message>
        <source>has been minimized to the system tray.<byte value="xd"/>
Click on the blue &apos;M&apos; icon (M for Morvanta) to bring the software back.</source>
        <translation>a été réduit dans la zone de notification.<byte value="xd"/>
Cliquez sur l’icône bleue «&#xa0;M&#xa0;» (M pour Morvanta) pour faire réapparaître le logiciel.</translation>
    </message>
    <message>
        <source>Your lists and choices cannot be saved to %1 just now.<byte value="xd"/>
Plinkora keeps them while it runs and saves them there as soon as the disk allows.</source>
        <translation>Vos listes et vos choix ne peuvent pas être enregistrés dans %1 pour le moment.<byte value="xd"/>
Plinkora les conserve tant qu’il est ouvert et les y enregistrera dès que le disque le permettra.</translation>
    </message>
    <message>
        <source>Your lists and choices still cannot be saved to %1.<byte value="xd"/>
If Plinkora closes now, what changed since they were last saved will be lost. Try again, or close anyway?</source>
        <translation>Vos listes et vos choix ne peuvent toujours pas être enregistrés dans %1.<byte value="xd"/>
Si Plinkora se ferme maintenant, les modifications faites depuis le dernier enregistrement seront perdues. Réessayer ou fermer quand même&#xa0;?</translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation>Réessayer</translation>
    </message>
    <message>
        <source>Close Anyway</source>
        <translation>Fermer quand même</translation>
    </message>
</context>
<context>
    <name>Mpris</name>
    <message>
        <source>Plinkora opens files and folders of this machine that exist, not %1</source>
        <translation>Plinkora n’ouvre que les fichiers et dossiers existants de cette machine, pas %1</translation>
    </message>
</context>
<context>
    <name>Notifications</name>
    <message>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
</context>
<context>
    <name>Player</name>
    <message>
        <source>No files added.</source>
        <translation>Aucun fichier ajouté.</translation>
    </message>
    <message>
        <source>You must open or select a file first.</source>
        <translation>Vous devez d’abord ouvrir ou sélectionner un fichier.</translation>
    </message>
    <message>
        <source>File selected does not exists.</source>
        <translation>Le fichier sélectionné n’existe pas.</translation>
    </message>
    <message>
        <source>Please start playing first.</source>
        <translation>Veuillez d’abord lancer la lecture.</translation>
    </message>
    <message>
        <source>There is no sound output: no sound server (PipeWire or PulseAudio) is running. Plinkora will play as soon as there is one.</source>
        <translation>Aucune sortie audio&#xa0;: aucun serveur de son (PipeWire ou PulseAudio) n’est en cours d’exécution. Plinkora lancera la lecture dès qu’il y en aura un.</translation>
    </message>
    <message>
        <source>This file needs a decoder that is not installed, so Plinkora skips it. Install the package %1 to play such files.</source>
        <translation>Ce fichier nécessite un décodeur qui n’est pas installé&#xa0;; Plinkora l’ignore donc. Installez le paquet %1 pour lire ce type de fichiers.</translation>
    </message>
</context>
<context>
    <name>TrayTip</name>
    <message>
        <source>Folders checked only every few minutes: %1 (raise fs.inotify.max_user_watches to follow them at once)</source>
        <translation>Dossiers vérifiés seulement toutes les quelques minutes&#xa0;: %1 (augmentez fs.inotify.max_user_watches pour les suivre aussitôt)</translation>
    </message>
    <message>
        <source>Measuring loudness: %1 of %2</source>
        <translation>Mesure du volume : %1 sur %2</translation>
    </message>
</context>
</TS>
