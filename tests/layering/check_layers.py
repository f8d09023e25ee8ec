#!/usr/bin/env python3
"""Checks the direction of the #include arrows between the source folders.

Every quoted include is read as a path from src/ (the include root of the libraries) and must
point at a folder the including file's folder may use:

  src/engine/core    engine/core only
  src/engine/...     engine/ only
  src/platform/      engine/core and platform/
  src/ui/framework/  as a game folder, but no screen folder (ui/ingame, ui/meta) and no scenes/
  game folders       anything but app/
  src/app/           anything
  tools/             engine/, platform/ and the tool's own files; no game folder, no app/

Includes without a folder ("Local.h") name a file next to the includer and are not checked.

The build files under tools/ may not name sources under src/: a tool links a library target.

The phone build must stay possible: desktop-Linux-only headers and calls (X11, Wayland, <linux/...>,
<sys/...>, <unistd.h>, <dlfcn.h>, <pwd.h>, /proc, XDG folders, spawning processes) may appear
only under src/platform/, behind an interface the phone form can implement.
Run from anywhere: check_layers.py [REPO_ROOT]. Exits 1 and names each wrong include.
"""

import pathlib
import re
import sys

GAME = ("data", "run", "character", "climbing", "input", "camera", "ui", "services", "scenes")
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".inl"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')

GAME_INCLUDES = tuple(f"{folder}/" for folder in ("engine", "platform") + GAME)

# (folder prefix of the including file, allowed include prefixes, what the rule says)
RULES = [
    ("src/engine/core/", ("engine/core/",), "engine core includes only engine core"),
    ("src/engine/", ("engine/",), "the engine includes nothing outside src/engine"),
    ("src/platform/", ("engine/core/", "platform/"), "platform code includes only engine core"),
    ("src/ui/framework/", tuple(f"{folder}/" for folder in ("engine", "platform", "ui/framework") + GAME
                                if folder not in ("ui", "scenes")),
     "the screen framework includes no screen folder (ui/ingame, ui/meta), scenes or app"),
    ("tools/", ("engine/", "platform/"), "tools use no game or app code"),
]
RULES += [(f"src/{folder}/", GAME_INCLUDES, "game folders never include src/app") for folder in GAME]
RULES.append(("src/GameTypes.", GAME_INCLUDES, "game folders never include src/app"))
RULES.sort(key=lambda rule: -len(rule[0]))


def rule_for(rel):
    for prefix, allowed, why in RULES:
        if rel.startswith(prefix):
            return allowed, why
    return None, ""


def check_includes(root):
    problems = []
    for top in ("src", "tools"):
        for path in sorted((root / top).rglob("*")):
            if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
                continue
            rel = path.relative_to(root).as_posix()
            allowed, why = rule_for(rel)
            if allowed is None:
                continue
            for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = match.group(1)
                if "/" not in target:
                    continue  # a file next to this one
                if rel.startswith("tools/") and (path.parent / target).exists():
                    continue  # the tool's own files
                if not target.startswith(allowed):
                    problems.append(f'{rel}:{number}: includes "{target}" ({why})')
    return problems


def check_tool_builds(root):
    problems = []
    source = re.compile(r"(\$\{CMAKE_SOURCE_DIR\}|\.\./)+/?src/\S+\.(cpp|cc|c)\b")
    for path in sorted((root / "tools").rglob("CMakeLists.txt")):
        rel = path.relative_to(root).as_posix()
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            if source.search(line.split("#", 1)[0]):
                problems.append(f"{rel}:{number}: compiles a source from src/ ({line.strip()}); "
                                "link a library target instead")
    return problems


DESKTOP_ONLY = re.compile(
    r'#\s*include\s*<(X11/|wayland|linux/|sys/|unistd\.h|dlfcn\.h|pwd\.h)'
    r'|"/proc/|\bXDG_[A-Z_]+\b|\b(popen|fork|execvp?|execlp?|std::system)\s*\(')


def check_desktop_only(root):
    problems = []
    for path in sorted((root / "src").rglob("*")):
        rel = path.relative_to(root).as_posix()
        if path.suffix not in SOURCE_SUFFIXES or not path.is_file() or rel.startswith("src/platform/"):
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            code = line.split("//", 1)[0]
            if DESKTOP_ONLY.search(code):
                problems.append(f"{rel}:{number}: desktop-only call or header ({code.strip()}); "
                                "keep it in src/platform/ so the phone build stays possible")
    return problems


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2])
    problems = check_includes(root) + check_tool_builds(root) + check_desktop_only(root)
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} arrow(s) point the wrong way")
        return 1
    print("layering: every include points the right way")
    return 0


if __name__ == "__main__":
    sys.exit(main())
