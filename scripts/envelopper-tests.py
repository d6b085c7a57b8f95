#!/usr/bin/env python3
"""Puts the whole body of each test file (after its includes) into one namespace named after the file.

Test executables are unity builds: several test files become one translation unit, so file-local
helpers and fixtures of the same name would clash. A namespace per file keeps them apart while the
tests in it still see their helpers. Run it on new test files; files already in a "cas_" namespace are left alone
(a file that completes another file's cases opens that file's namespace itself).
Usage: scripts/envelopper-tests.py tests/core/*.cpp ...
"""
import pathlib
import re
import sys

for nom in sys.argv[1:]:
    chemin = pathlib.Path(nom)
    espace = "cas_" + re.sub(r"\W", "_", chemin.stem)
    lignes = chemin.read_text().split("\n")
    if any(l.startswith("namespace cas_") for l in lignes):
        continue
    # The body starts after the last include of the file's head (includes, blank lines, comments).
    fin_tete = 0
    for i, l in enumerate(lignes):
        s = l.strip()
        if s.startswith("#include"):
            fin_tete = i + 1
        elif s and not s.startswith("//") and not s.startswith("#"):
            break
    corps = []
    for l in lignes[fin_tete:]:
        if l in ("namespace {", "} // namespace", "}  // namespace"):
            continue
        corps.append(l)
    while corps and corps[-1] == "":
        corps.pop()
    while corps and corps[0] == "":
        corps.pop(0)
    texte = lignes[:fin_tete] + ["", f"namespace {espace} {{", ""] + corps + ["", f"}} // namespace {espace}", ""]
    chemin.write_text("\n".join(texte))
