#!/usr/bin/env python3
"""Writes a manual page from what a program prints for --help, so the two cannot differ.

    manpage.py OUTPUT NAME VERSION SUMMARY COMMAND... [--section TITLE COMMAND...]

The help text's layout: the first line "Usage: NAME ARGS"; paragraphs until the first heading
(a line ending in ":" at the margin) describe the program; under a heading, a line indented by
two spaces starts an item ("  term" or "  term  text") and deeper lines continue it. A further
--section runs another command and puts its output under TITLE the same way.
"""
import os
import re
import subprocess
import sys


def escape(text):
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return "\\&" + text if text[:1] in (".", "'") else text


def run(command):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    done = subprocess.run(command, capture_output=True, text=True, env=env)
    if done.returncode != 0:
        sys.exit(f"{' '.join(command)} exited {done.returncode}: {done.stderr.strip()}")
    return done.stdout


def body(lines):
    """Roff for paragraphs and items, until the end of `lines`."""
    out, in_item, paragraph = [], False, False
    for line in lines:
        if not line.strip():
            in_item = paragraph = False
            continue
        indent = len(line) - len(line.lstrip(" "))
        text = line.strip()
        if indent == 2:
            term, _, rest = (re.split(r"(\s{2,})", text, maxsplit=1) + ["", ""])[:3]
            out += [".TP", ".B " + escape(term)]
            if rest.strip():
                out.append(escape(rest.strip()))
            in_item, paragraph = True, False
        elif indent > 2 and in_item:
            # A further line of an item (a report's options) keeps a line of its own.
            out += [escape(text)] if out[-1].startswith(".B ") else [".br", escape(text)]
        else:
            # Lines of one paragraph stay lines: the help was written as it should read.
            out += [escape(text)] if not paragraph else [".br", escape(text)]
            if not paragraph:
                out.insert(len(out) - 1, ".PP")
                paragraph = True
    return out


def sections(text):
    """[(title or None, lines)] split at headings."""
    parts, title, lines = [], None, []
    for line in text.splitlines():
        if re.fullmatch(r"[A-Z][A-Za-z ]*:", line):
            parts.append((title, lines))
            title, lines = line[:-1], []
        else:
            lines.append(line)
    parts.append((title, lines))
    return parts


def main(argv):
    output, name, version, summary = argv[:4]
    commands, titles = [[]], [None]
    words = iter(argv[4:])
    for word in words:
        if word == "--section":
            titles.append(next(words))
            commands.append([])
        else:
            commands[-1].append(word)

    roff = [f'.TH {name.upper()} 1 "" "{name} {version}" "User Commands"', ".SH NAME",
            f"{escape(name)} \\- {escape(summary)}"]
    help_text = run(commands[0])
    first, *others = sections(help_text)
    usage = [l for l in first[1] if l.strip()]
    if not usage or not usage[0].startswith("Usage: " + name):
        sys.exit(f"the help of {name} does not begin with 'Usage: {name}'")
    roff += [".SH SYNOPSIS", ".B " + escape(name), escape(usage[0][len("Usage: " + name):].strip())]
    description = first[1][first[1].index(usage[0]) + 1:]
    if any(l.strip() for l in description):
        roff += [".SH DESCRIPTION"] + body(description)
    for title, lines in others:
        roff += [".SH " + escape(title.upper())] + body(lines)
    for title, command in zip(titles[1:], commands[1:]):
        roff += [".SH " + escape(title.upper())] + body(run(command).splitlines())
    with open(output, "w", encoding="utf-8") as f:
        f.write("\n".join(roff) + "\n")


if __name__ == "__main__":
    main(sys.argv[1:])
