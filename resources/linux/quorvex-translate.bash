# bash completion for quorvex-translate: its options, then files.
_quorvex_translate()
{
    local cur=${COMP_WORDS[COMP_CWORD]} i
    # After -- every word is a file.
    for ((i = 1; i < COMP_CWORD; i++)); do
        [[ ${COMP_WORDS[i]} == -- ]] && break
    done
    if ((i == COMP_CWORD)) && [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W '-e --encode -d --decode -h --help --version --' -- "$cur"))
        return
    fi
    compopt -o filenames 2>/dev/null
    COMPREPLY=($(compgen -f -- "$cur"))
}
complete -F _quorvex_translate quorvex-translate
