"""The Debian packages as apt would install them: their control fields (the
libraries found from the programs themselves, and what those cannot show), the
files and where they go, the desktop entries (desktop-file-validate), the
AppStream metadata (appstreamcli validate --no-net) and the icons' sizes.

    check_contents.py <folder with the .deb files>
"""
import glob
import os
import re
import struct
import subprocess
import sys
import tempfile

SIZES = [16, 22, 24, 32, 48, 64, 128, 256]
PACKAGES = {
    "quillfare": {
        "program": "Quillfare", "folder": "quillfare", "icon": "quillfare",
        "metainfo": "org.quillfare.Quillfare.metainfo.xml", "section": "utils",
        "depends": ["libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6dbus6", "libxcb1",
                    "libglib2.0-0", "libc6", "libstdc++6", "qt6-qpa-plugins", "libqt6svg6",
                    "shared-mime-info", "fonts-liberation2 | fonts-liberation",
                    "qt6-translations-l10n", "libqalculate22"],
        "not_depends": ["libqt6printsupport6"],
        # The calculator's module, loaded at the window's first showing.
        "modules": ["libquillfare-qalculate.so"],
    },
    "gorvennesindrel": {
        "program": "GorvenneSindrel", "folder": "gorvennesindrel", "icon": "gorvennesindrel",
        "metainfo": "org.quillfare.GorvenneSindrel.metainfo.xml", "section": "misc",
        "depends": ["libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6printsupport6",
                    "libc6", "libstdc++6", "qt6-qpa-plugins", "fonts-liberation2 | fonts-liberation",
                    "fonts-roboto-unhinted", "fonts-texgyre", "fonts-lobstertwo",
                    "qt6-translations-l10n"],
        "not_depends": ["libqt6dbus6", "libglib2.0-0"],
    },
}

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message)


def run(*args):
    return subprocess.run(args, capture_output=True, text=True)


def depends_of(field):
    """The dependency list with version bounds left out: ["a", "b | c", ...]."""
    return [" | ".join(re.sub(r"\s*\(.*?\)", "", alt).strip() for alt in dep.split("|"))
            for dep in field.split(",") if dep.strip()]


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def check_package(name, want, deb):
    print(f"== {os.path.basename(deb)}")
    field = lambda key: run("dpkg-deb", "-f", deb, key).stdout.strip()
    arch = run("dpkg", "--print-architecture").stdout.strip()
    check(field("Package") == name, f"{name}: Package is {field('Package')!r}")
    check(re.fullmatch(r"\d+(\.\d+)*-\d+", field("Version")) is not None,
          f"{name}: Version {field('Version')!r}")
    check(os.path.basename(deb) == f"{name}_{field('Version')}_{arch}.deb",
          f"{name}: file name {os.path.basename(deb)}")
    check(field("Architecture") == arch, f"{name}: Architecture {field('Architecture')!r}")
    check(field("Section") == want["section"], f"{name}: Section {field('Section')!r}")
    check(re.fullmatch(r".+ <[^@<>\s]+@[^@<>\s]+>", field("Maintainer")) is not None,
          f"{name}: Maintainer {field('Maintainer')!r}")
    description = field("Description").splitlines()
    check(len(description) >= 2 and 0 < len(description[0]) <= 80,
          f"{name}: Description {description!r}")

    depends = depends_of(field("Depends"))
    for dep in want["depends"]:
        check(dep in depends, f"{name}: {dep!r} missing from Depends {depends}")
    for dep in want["not_depends"]:
        check(all(dep not in d.split(" | ") for d in depends), f"{name}: needless Depends {dep!r}")
    # Every dependency is a Debian package of this release (deps.sh installs them all here).
    for dep in depends:
        check(any(run("dpkg-query", "-W", alt).returncode == 0 for alt in dep.split(" | ")),
              f"{name}: no package {dep!r} known to dpkg")

    # The files, their owners and modes, exactly.
    listing = {}
    for line in run("dpkg-deb", "-c", deb).stdout.splitlines():
        parts = line.split(None, 5)
        mode, owner, path = parts[0], parts[1], parts[5]
        link = None
        if " -> " in path:
            path, link = path.split(" -> ")
        check(owner == "root/root", f"{name}: {path} owned by {owner}")
        check(path.startswith("./usr/"), f"{name}: {path} outside /usr")
        if not mode.startswith("d"):
            listing[path[1:]] = (mode, link)
    program, folder, icon = want["program"], want["folder"], want["icon"]
    expected = {
        f"/usr/bin/{program}": ("lrwxrwxrwx", f"../lib/{folder}/{program}"),
        f"/usr/lib/{folder}/{program}": ("-rwxr-xr-x", None),
        f"/usr/share/applications/{program}.desktop": ("-rw-r--r--", None),
        f"/usr/share/metainfo/{want['metainfo']}": ("-rw-r--r--", None),
    }
    for size in SIZES:
        expected[f"/usr/share/icons/hicolor/{size}x{size}/apps/{icon}.png"] = ("-rw-r--r--", None)
    for module in want.get("modules", []):
        expected[f"/usr/lib/{folder}/{module}"] = ("-rw-r--r--", None)
    check(listing == expected,
          f"{name}: files differ: extra {sorted(set(listing) - set(expected))}, "
          f"missing {sorted(set(expected) - set(listing))}, "
          f"other {[p for p in expected if p in listing and listing[p] != expected[p]]}")

    with tempfile.TemporaryDirectory() as root:
        subprocess.run(["dpkg-deb", "-x", deb, root], check=True)
        binary = os.path.join(root, f"usr/bin/{program}")
        check(os.path.realpath(binary) == os.path.join(root, f"usr/lib/{folder}/{program}"),
              f"{name}: /usr/bin/{program} leads to {os.path.realpath(binary)}")
        kind = run("file", "-L", binary).stdout
        check("ELF" in kind and "executable" in kind and ", stripped" in kind,
              f"{name}: the program is {kind.strip()!r}")

        desktop = os.path.join(root, f"usr/share/applications/{program}.desktop")
        validated = run("desktop-file-validate", desktop)
        check(validated.returncode == 0 and not validated.stdout.strip(),
              f"{name}: desktop-file-validate: {validated.stdout.strip()} {validated.stderr.strip()}")
        with open(desktop, encoding="utf-8") as f:
            entry = f.read()
        check(f"\nExec={program}\n" in entry, f"{name}: the desktop entry does not run {program}")
        check(f"\nIcon={icon}\n" in entry, f"{name}: the desktop entry's icon is not {icon}")

        metainfo = os.path.join(root, f"usr/share/metainfo/{want['metainfo']}")
        validated = run("appstreamcli", "validate", "--no-net", "--no-color", metainfo)
        check(validated.returncode == 0,
              f"{name}: appstreamcli validate: {validated.stdout.strip()} {validated.stderr.strip()}")
        with open(metainfo, encoding="utf-8") as f:
            meta = f.read()
        check(f'<launchable type="desktop-id">{program}.desktop</launchable>' in meta,
              f"{name}: the metadata does not name {program}.desktop")
        check(f"<id>{want['metainfo'][:-len('.metainfo.xml')]}</id>" in meta,
              f"{name}: the metadata's id is not its file's name")
        check(f"<binary>{program}</binary>" in meta, f"{name}: the metadata does not provide {program}")

        for size in SIZES:
            path = os.path.join(root, f"usr/share/icons/hicolor/{size}x{size}/apps/{icon}.png")
            check(png_size(path) == (size, size), f"{name}: {size}x{size} icon is {png_size(path)}")


def main():
    folder = sys.argv[1]
    for name, want in PACKAGES.items():
        debs = glob.glob(os.path.join(folder, f"{name}_*.deb"))
        check(len(debs) == 1, f"{name}: {len(debs)} packages in {folder}")
        if len(debs) == 1:
            check_package(name, want, debs[0])
    print("package contents:", "ok" if not failures else f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
