<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>ChoicesMenu</name>
    <message>
        <source>Shuffle Each Track Once</source>
        <translation>Embaralhar sem repetir faixas</translation>
    </message>
    <message>
        <source>Shuffle Whole Folders</source>
        <translation>Embaralhar pastas inteiras</translation>
    </message>
    <message>
        <source>Show Track Changes</source>
        <translation>Notificar a troca de faixa</translation>
    </message>
    <message>
        <source>Resume Where I Left Off</source>
        <translation>Continuar de onde parei</translation>
    </message>
    <message>
        <source>Stop After This Track</source>
        <translation>Parar após esta faixa</translation>
    </message>
    <message>
        <source>Match Loudness</source>
        <translation>Igualar o volume das faixas</translation>
    </message>
    <message>
        <source>Play All Audio Formats</source>
        <translation>Reproduzir todos os formatos de áudio</translation>
    </message>
    <message>
        <source>Follow Folder Changes</source>
        <translation>Acompanhar alterações das pastas</translation>
    </message>
    <message>
        <source>Match Loudness (%1 of %2)</source>
        <translation>Igualar o volume das faixas (%1 de %2)</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>start or stop playing in the running player</source>
        <translation>inicia ou para a reprodução no reprodutor em execução</translation>
    </message>
    <message>
        <source>pause or resume the running player</source>
        <translation>pausa ou retoma o reprodutor em execução</translation>
    </message>
    <message>
        <source>play the previous track in the running player</source>
        <translation>toca a faixa anterior no reprodutor em execução</translation>
    </message>
    <message>
        <source>play the next track in the running player</source>
        <translation>toca a próxima faixa no reprodutor em execução</translation>
    </message>
    <message>
        <source>show this help and end</source>
        <translation>mostra esta ajuda e sai</translation>
    </message>
    <message>
        <source>show the version and end</source>
        <translation>mostra a versão e sai</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos; (see --help)</source>
        <translation>opção desconhecida &apos;%1&apos; (consulte --help)</translation>
    </message>
    <message>
        <source>give one command at a time</source>
        <translation>informe um comando por vez</translation>
    </message>
    <message>
        <source>a command takes no files</source>
        <translation>um comando não aceita arquivos</translation>
    </message>
    <message>
        <source>an empty argument names no file; left out</source>
        <translation>um argumento vazio não indica nenhum arquivo; ignorado</translation>
    </message>
    <message>
        <source>Plinkora is not running</source>
        <translation>o Plinkora não está em execução</translation>
    </message>
    <message>
        <source>the running Plinkora does not answer</source>
        <translation>o Plinkora em execução não responde</translation>
    </message>
    <message>
        <source>none of the files given can be played</source>
        <translation>nenhum dos arquivos informados pode ser reproduzido</translation>
    </message>
    <message>
        <source>%1: no such file or folder; left out</source>
        <translation>%1: arquivo ou pasta inexistente; ignorado</translation>
    </message>
    <message>
        <source>%1: neither a regular file nor a folder; left out</source>
        <translation>%1: não é um arquivo comum nem uma pasta; ignorado</translation>
    </message>
    <message>
        <source>measure the loudness of the files and folders given and print, for each file: LUFS, dBTP, track gain, folder gain (dB), path; tab-separated, &quot;-&quot; where unknown</source>
        <translation>mede o volume dos arquivos e pastas informados e imprime, para cada arquivo: LUFS, dBTP, ganho da faixa, ganho da pasta (dB), caminho; separados por tabulação, &apos;-&apos; quando desconhecido</translation>
    </message>
    <message>
        <source>--measure-loudness needs files or folders to measure</source>
        <translation>--measure-loudness precisa de arquivos ou pastas para medir</translation>
    </message>
    <message>
        <source>%1: could not be measured (it cannot be decoded, has gone, or no decoder for its format is installed)</source>
        <translation>%1: não foi possível medir (não pode ser decodificado, não existe mais ou não há decodificador instalado para o seu formato)</translation>
    </message>
    <message>
        <source>Usage: plinkora [FILE | FOLDER]...
       plinkora %1
       plinkora --measure-loudness FILE | FOLDER...
Plays audio files, at random or in order. Files and folders given are added to the file list
as if dropped onto it, and the first audio file among them plays; a running player takes them
instead of a new one.
</source>
        <translation>Uso: plinkora [ARQUIVO | PASTA]...
     plinkora %1
     plinkora --measure-loudness ARQUIVO | PASTA...
Reproduz arquivos de áudio, em ordem aleatória ou em sequência. Os arquivos e pastas informados são adicionados à lista
de arquivos como se fossem arrastados para ela, e o primeiro arquivo de áudio entre eles começa a tocar; se já houver
um reprodutor em execução, ele os recebe em vez de um novo.
</translation>
    </message>
    <message>
        <source>%1: no audio files in this folder; left out</source>
        <translation>%1: nenhum arquivo de áudio nesta pasta; ignorada</translation>
    </message>
</context>
<context>
    <name>ErrorReport</name>
    <message>
        <source>Application Error</source>
        <translation>Erro do aplicativo</translation>
    </message>
    <message>
        <source>at line %1</source>
        <translation>na linha %1</translation>
    </message>
    <message>
        <source>Please email screenshot of this message to %1</source>
        <translation>Envie uma captura de tela desta mensagem por e-mail para %1</translation>
    </message>
    <message>
        <source>Unexpected error</source>
        <translation>Erro inesperado</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Add MP3 File(s)</source>
        <translation>Adicionar arquivos MP3</translation>
    </message>
    <message>
        <source>Add All MP3 File(s) In Folder</source>
        <translation>Adicionar todos os MP3 da pasta</translation>
    </message>
    <message>
        <source>Clear List</source>
        <translation>Limpar lista</translation>
    </message>
    <message>
        <source>Load Sample/Example Files</source>
        <translation>Carregar arquivos de exemplo</translation>
    </message>
    <message>
        <source>Add Folder(s)</source>
        <translation>Adicionar pastas</translation>
    </message>
    <message>
        <source>Add All Subfolders In Folder</source>
        <translation>Adicionar todas as subpastas</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ajuda</translation>
    </message>
    <message>
        <source>Start Playing (%1)</source>
        <translation>Iniciar reprodução (%1)</translation>
    </message>
    <message>
        <source>Stop Playing (%1)</source>
        <translation>Parar reprodução (%1)</translation>
    </message>
    <message>
        <source>Pause (%1)</source>
        <translation>Pausar (%1)</translation>
    </message>
    <message>
        <source>Resume (%1)</source>
        <translation>Continuar (%1)</translation>
    </message>
    <message>
        <source>Previous MP3 (%1)</source>
        <translation>MP3 anterior (%1)</translation>
    </message>
    <message>
        <source>Next MP3 (%1)</source>
        <translation>Próximo MP3 (%1)</translation>
    </message>
    <message>
        <source>Random Option</source>
        <translation>Modo de reprodução</translation>
    </message>
    <message>
        <source>Play randomly</source>
        <translation>Aleatório</translation>
    </message>
    <message>
        <source>Play in order</source>
        <translation>Em ordem</translation>
    </message>
    <message>
        <source>Volume Control</source>
        <translation>Controle de volume</translation>
    </message>
    <message>
        <source>Volume Level = %1</source>
        <translation>Nível do volume = %1</translation>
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
        <translation>Configurações</translation>
    </message>
    <message>
        <source>Volume:</source>
        <translation>Volume:</translation>
    </message>
    <message>
        <source>Balance:</source>
        <translation>Bal.:</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>Veloc.:</translation>
    </message>
    <message>
        <source>MP3 File(s)</source>
        <translation>Arquivos MP3</translation>
    </message>
    <message>
        <source>MP3 Folder(s)</source>
        <translation>Pastas de MP3</translation>
    </message>
    <message>
        <source>Double-click item to play it. Move | line to right and out of window to reveal full names.</source>
        <translation>Clique duas vezes em um item para reproduzi-lo. Arraste a linha | para a direita, para fora da janela, para ver os nomes completos.</translation>
    </message>
    <message>
        <source>Drag and drop files here. Double-click item to remove it. Move | line to right and out of window to reveal full names.</source>
        <translation>Arraste e solte arquivos aqui. Clique duas vezes em um item para removê-lo. Arraste a linha | para a direita, para fora da janela, para ver os nomes completos.</translation>
    </message>
    <message>
        <source>Please select folder:</source>
        <translation>Selecione uma pasta:</translation>
    </message>
    <message>
        <source>Add File(s) - Hold Ctrl or Shift to select multiple files</source>
        <translation>Adicionar arquivos - Segure Ctrl ou Shift para selecionar vários arquivos</translation>
    </message>
    <message>
        <source>MP3 Files (*.mp3)</source>
        <translation>Arquivos MP3 (*.mp3)</translation>
    </message>
    <message>
        <source>Audio Files (%1)</source>
        <translation>Arquivos de áudio (%1)</translation>
    </message>
    <message>
        <source>You&apos;ve selected too many files to add.<byte value="xd"/><byte value="xd"/>Please try adding via the &quot;Add All&quot; button.</source>
        <translation>Você selecionou arquivos demais para adicionar.<byte value="xd"/><byte value="xd"/>Tente adicioná-los pelo botão “Adicionar todos os MP3 da pasta”.</translation>
    </message>
    <message>
        <source>Would you like this software to open the folder where these sample files are stored (so that you can view them before working with them)?</source>
        <translation>Deseja abrir a pasta onde estão esses arquivos de exemplo (para poder vê-los antes de usá-los)?</translation>
    </message>
    <message>
        <source>No program on this computer could open the folder of the sample files. You find them here:<byte value="xd"/>
%1</source>
        <translation>Nenhum programa deste computador conseguiu abrir a pasta dos arquivos de exemplo. Eles estão aqui:<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>Questions? Please contact Team Morvanta at http://%1/contact/</source>
        <translation>Dúvidas? Entre em contato com o Team Morvanta em http://%1/contact/</translation>
    </message>
    <message>
        <source>has been minimized to the system tray.<byte value="xd"/>
Click on the blue &apos;M&apos; icon (M for Morvanta) to bring the software back.</source>
        <translation>foi minimizado para a área de notificação.<byte value="xd"/>
Clique no ícone azul “M” (M de Morvanta) para trazer o programa de volta.</translation>
    </message>
    <message>
        <source>Your lists and choices cannot be saved to %1 just now.<byte value="xd"/>
Plinkora keeps them while it runs and saves them there as soon as the disk allows.</source>
        <translation>No momento não é possível salvar suas listas e opções no arquivo %1.<byte value="xd"/>
O Plinkora as mantém enquanto estiver em execução e as salvará lá assim que o disco permitir.</translation>
    </message>
    <message>
        <source>Your lists and choices still cannot be saved to %1.<byte value="xd"/>
If Plinkora closes now, what changed since they were last saved will be lost. Try again, or close anyway?</source>
        <translation>Ainda não é possível salvar suas listas e opções no arquivo %1.<byte value="xd"/>
Se o Plinkora for fechado agora, as alterações feitas desde o último salvamento serão perdidas. Tentar novamente ou fechar mesmo assim?</translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation>Tentar novamente</translation>
    </message>
    <message>
        <source>Close Anyway</source>
        <translation>Fechar mesmo assim</translation>
    </message>
</context>
<context>
    <name>Mpris</name>
    <message>
        <source>Plinkora opens files and folders of this machine that exist, not %1</source>
        <translation>O Plinkora abre apenas arquivos e pastas existentes neste computador, não %1</translation>
    </message>
</context>
<context>
    <name>Notifications</name>
    <message>
        <source>Next</source>
        <translation>Próxima</translation>
    </message>
</context>
<context>
    <name>Player</name>
    <message>
        <source>No files added.</source>
        <translation>Nenhum arquivo adicionado.</translation>
    </message>
    <message>
        <source>You must open or select a file first.</source>
        <translation>Primeiro abra ou selecione um arquivo.</translation>
    </message>
    <message>
        <source>File selected does not exists.</source>
        <translation>O arquivo selecionado não existe.</translation>
    </message>
    <message>
        <source>Please start playing first.</source>
        <translation>Primeiro inicie a reprodução.</translation>
    </message>
    <message>
        <source>There is no sound output: no sound server (PipeWire or PulseAudio) is running. Plinkora will play as soon as there is one.</source>
        <translation>Não há saída de som: nenhum servidor de som (PipeWire ou PulseAudio) está em execução. O Plinkora começará a tocar assim que houver um.</translation>
    </message>
    <message>
        <source>This file needs a decoder that is not installed, so Plinkora skips it. Install the package %1 to play such files.</source>
        <translation>Este arquivo precisa de um decodificador que não está instalado, por isso o Plinkora o ignora. Instale o pacote %1 para reproduzir arquivos desse tipo.</translation>
    </message>
</context>
<context>
    <name>TrayTip</name>
    <message>
        <source>Folders checked only every few minutes: %1 (raise fs.inotify.max_user_watches to follow them at once)</source>
        <translation>Pastas verificadas só a cada poucos minutos: %1 (aumente fs.inotify.max_user_watches para acompanhá-las na hora)</translation>
    </message>
    <message>
        <source>Measuring loudness: %1 of %2</source>
        <translation>Medindo o volume: %1 de %2</translation>
    </message>
</context>
</TS>
