#!/usr/bin/env bash
# Fails when a link of the README or of a page in docs/ leads nowhere: every [text](target) and
# ![picture](target) that is no web address must name a file or folder relative to its page, and
# an anchor (#heading) must be a heading of the page it points into, spelt as GitHub spells it.
set -euo pipefail
cd "$(dirname "$0")/.."

# GitHub's anchor of a heading: lower case, punctuation dropped, spaces become hyphens.
anchors() {
  sed -n 's/^#\{1,6\} \(.*\)$/\1/p' "$1" | sed -e 's/[[:upper:]]/\L&/g' -e 's/[^[:alnum:] _-]//g' -e 's/ /-/g'
}

failed=0
for page in README.md docs/*.md; do
  dir=$(dirname "$page")
  # The links outside code blocks and code spans.
  # shellcheck disable=SC2016  # the backticks are Markdown's, not the shell's
  links=$(awk '/^```/ { code = !code; next } !code' "$page" | sed 's/`[^`]*`//g' |
            grep -o '\](\([^)]*\))' | sed 's/^](\(.*\))$/\1/' || true)
  while IFS= read -r target; do
    [ -n "$target" ] || continue
    case "$target" in http://* | https://* | mailto:*) continue ;; esac
    file=${target%%#*}
    anchor=
    [[ "$target" == *"#"* ]] && anchor=${target#*#}
    if [ -n "$file" ] && [ ! -e "$dir/$file" ]; then
      echo "link-check: $page links to $target: there is no $dir/$file" >&2
      failed=1
      continue
    fi
    if [ -n "$anchor" ]; then
      into=$page
      [ -n "$file" ] && into=$dir/$file
      if ! anchors "$into" | grep -qxF -- "$anchor"; then
        echo "link-check: $page links to $target: $into has no heading #$anchor" >&2
        failed=1
      fi
    fi
  done <<<"$links"
done
[ "$failed" = 0 ] || exit 1
echo "link-check: every link of README.md and docs/ leads to its file"
