#!/usr/bin/env bash
# Fails when a function in src/ has a body of more than 80 lines (scripts/function-size-check.sh
# [--list N] [FILE...], files named from the top of the repository; --list prints the N longest
# bodies instead, and never fails).
#
# The rule, read without compiling: comments, string and character literals (raw strings too) and
# preprocessor lines are blanked out; then the braces are followed through each file. A brace at
# namespace or class level opens
#   - a scope to look into, after namespace, extern "C", class, struct or union;
#   - a function body, when what stands before it since the last ';', '{' or '}' ends in a closing
#     parenthesis with the qualifiers that may follow one (const, noexcept, override, final,
#     mutable, '&', a trailing return type), or in a member initialiser list after one, or in a
#     lambda's captures: free and member functions, constructors and lambdas at namespace level;
#   - anything else (an enum, an initialiser such as a table of rows): its elements are looked
#     into for lambdas, each element's text starting after a ',' outside parentheses.
# A body's length is the count of lines from the one holding its opening brace to the one holding
# its closing brace. Lambdas and local classes inside a function count towards that function.
set -euo pipefail
cd "$(dirname "$0")/.."
exec python3 - "$@" <<'PY'
import pathlib
import re
import signal
import sys

signal.signal(signal.SIGPIPE, signal.SIG_DFL)  # a listing cut short by head ends quietly

LIMIT = 80
args = sys.argv[1:]
listed = 0
if args[:1] == ["--list"]:
    listed = int(args[1])
    args = args[2:]
files = [pathlib.Path(a) for a in args] or sorted(
    p for p in pathlib.Path("src").rglob("*") if p.suffix in (".cpp", ".h"))


def blank(text):
    """The text with comments, literals and preprocessor lines replaced by spaces (lines kept)."""
    out = []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if c == "\n":
            out.append(c)
            i += 1
            line_start = True
            continue
        if line_start and c in " \t":
            out.append(c)
            i += 1
            continue
        if line_start and c == "#":
            # A preprocessor line, with its continuations.
            while i < n and text[i] != "\n":
                if text[i] == "\\" and i + 1 < n and text[i + 1] == "\n":
                    out.append(" \n")
                    i += 2
                    continue
                out.append(" ")
                i += 1
            continue
        line_start = False
        if text.startswith("//", i):
            while i < n and text[i] != "\n":
                out.append(" ")
                i += 1
            continue
        if text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
            continue
        raw = re.match(r'(?:u8|[uUL])?R"([^()\\ ]{0,16})\(', text[i:i + 24])
        if raw and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            end = text.find(")" + raw.group(1) + '"', i + raw.end())
            end = n if end < 0 else end + len(raw.group(1)) + 2
            out.append('""' + re.sub(r"[^\n]", " ", text[i + 2:end]))
            i = end
            continue
        digit_separator = c == "'" and i > 0 and text[i - 1].isalnum() and i + 1 < n and text[i + 1].isalnum()
        if c in "\"'" and not digit_separator:
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(c + " " * (min(j, n) - i - 1) + (c if j < n else ""))
            i = j + 1
            continue
        out.append(c)
        i += 1
    return "".join(out)


SCOPE = re.compile(r"^(template\s*<.*>\s*)?(namespace\b|extern\b|(class|struct|union)\b)", re.S)
QUALIFIERS = r"(\s*(const|volatile|noexcept(\s*\([^()]*\))?|override|final|mutable|&&?|->[^;{}]*))*"
FUNCTION = re.compile(r"(\)" + QUALIFIERS + r"|\)" + QUALIFIERS + r"\s*:[^;]*[)}]|\])\s*$", re.S)
LABEL = re.compile(r"\b(public|private|protected)\s*:(?!:)")


def name_before_parameters(head):
    """The last word before the first parenthesis outside template arguments."""
    depth, kept = 0, []
    for c in head:
        if c == "(" and depth == 0:
            break
        depth += (c == "<") - (c == ">")
        if depth == 0 and c != ">":
            kept.append(c)
    words = "".join(kept).split()
    return words[-1] if words else head[:40]


def bodies(path):
    """Each function body in the file as (line of its head, name, number of lines)."""
    text = blank(path.read_text(encoding="utf-8"))
    found = []
    # What encloses the present point: "scope" (namespace, class) or "init" (an initialiser or an
    # enum, where a lambda may stand among the elements), with the head to go on with after it.
    stack = [("scope", [], None)]
    head, head_start = [], None
    i, n = 0, len(text)
    line = 1

    def skip_block(i, line):
        # From just after an opening brace to just after its closing one.
        depth = 1
        while i < n and depth:
            c = text[i]
            if c == "{":
                depth += 1
            elif c == "}":
                depth -= 1
            elif c == "\n":
                line += 1
            i += 1
        return i, line

    while i < n:
        c = text[i]
        i += 1
        context = stack[-1][0]
        if c == "\n":
            line += 1
            head.append(" ")
        elif c == ";" or (c == "," and context == "init" and "".join(head).count("(") == "".join(head).count(")")):
            head, head_start = [], None
        elif c == "}":
            if len(stack) > 1:
                _, head, head_start = stack.pop()
                if head is None:
                    head, head_start = [], None
                else:
                    head = head + ["{}"]
            else:
                head, head_start = [], None
        elif c != "{":
            if not c.isspace() and head_start is None:
                head_start = line
            head.append(c)
        else:
            stated = LABEL.sub(" ", "".join(head)).strip()
            if FUNCTION.search(stated):
                open_line = line
                i, line = skip_block(i, line)
                name = re.sub(r"\s+", " ", stated)
                lambda_name = re.search(r"(\w+)\s*=\s*\[[^\]]*\]\s*(\(|$)", name)
                operator = re.search(r"[\w:]*operator\s*(\(\)|[^\s(]+)", name)
                name = operator.group(0) if operator else name_before_parameters(name)
                if lambda_name or name.startswith("["):
                    name = lambda_name.group(1) + " (lambda)" if lambda_name else "(lambda)"
                found.append((head_start or open_line, name, line - open_line + 1))
                head, head_start = [], None
            elif context == "scope" and SCOPE.match(stated):
                stack.append(("scope", None, None))
                head, head_start = [], None
            else:
                # An initialiser or an enum: in a scope the statement goes on after it (a member
                # initialiser list, a declaration) to its ';'.
                stack.append(("init", head if context == "scope" else None, head_start))
                head, head_start = [], None
    return found


every = [(length, str(path), start, name) for path in files for start, name, length in bodies(path)]
if listed:
    for length, path, start, name in sorted(every, key=lambda e: (-e[0], e[1], e[2]))[:listed]:
        print(f"{path}:{start}: {name}: {length} lines")
    sys.exit(0)
over = [e for e in every if e[0] > LIMIT]
for length, path, start, name in sorted(over, key=lambda e: (e[1], e[2])):
    print(f"{path}:{start}: {name}: {length} lines (at most {LIMIT})")
if over:
    print(f"{len(over)} function(s) longer than {LIMIT} lines", file=sys.stderr)
    sys.exit(1)
PY
