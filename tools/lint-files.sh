# shellcheck shell=bash
# Sourced by tools/lint and tools/format: sorts the files git tracks or
# would add (not ignored) by language, into the arrays cxx, js, sh and py,
# each path from the root. A file is known by its extension, or, where its
# name has none, by its #! line.
#   sort_lint_files (fails outside a git checkout)
sort_lint_files() {
  cxx=() js=() sh=() py=()
  local path first
  git rev-parse --git-dir >/dev/null || return 1
  while IFS= read -r -d '' path; do
    [ -f "$path" ] || continue  # deleted, not yet committed
    case "${path##*/}" in
      *.cpp | *.cc | *.c | *.h | *.hpp) cxx+=("$path") ;;
      *.js | *.cjs | *.mjs) js+=("$path") ;;
      *.sh | *.bash) sh+=("$path") ;;
      *.py) py+=("$path") ;;
      *.*) ;;
      *)
        first=
        IFS= read -r -n 200 first <"$path" || true
        if [[ $first =~ ^#!.*[/[:space:]](ba|da|k)?sh([[:space:]]|$) ]]; then
          sh+=("$path")
        elif [[ $first =~ ^#!.*[/[:space:]]python[0-9.]*([[:space:]]|$) ]]; then
          py+=("$path")
        fi
        ;;
    esac
  done < <(git ls-files -z --cached --others --exclude-standard)
}
