# fish completion for quorvex-translate: one direction, then files.
complete -c quorvex-translate -s e -l encode -d 'Normal text to hacker-style text'
complete -c quorvex-translate -s d -l decode -d 'Hacker-style text back to normal text'
complete -c quorvex-translate -s h -l help -d 'Show the help and exit'
complete -c quorvex-translate -l version -d 'Show the version and exit'
