#!/usr/bin/env bash
# Installs everything Quillbox needs to build and test on Debian: the MinGW-w64
# cross compiler, zlib for i686, Wine (32-bit), a virtual X display, ImageMagick,
# GoogleTest and a deb-src entry so that the minizip sources can be fetched.
# Safe to run again: it only installs what is missing.
set -euo pipefail

if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi

PACKAGES=(cmake make g++-mingw-w64-i686 libz-mingw-w64-dev wine wine32:i386 wine64
          xvfb imagemagick googletest dpkg-dev unzip zip xauth x11-utils ugrep fonts-wine
          fontforge python3-fontforge fonts-liberation fonts-wqy-microhei locales
          e2fsprogs)  # chattr: the start-up tests' program folder that cannot be written

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

need_update=0
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  $SUDO dpkg --add-architecture i386
  need_update=1
fi

# deb-src entries, derived from the machine's own Debian entries (no host is named here).
SRC_LIST=/etc/apt/sources.list.d/quillbox-src.sources
if [ ! -f "$SRC_LIST" ] && ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  tmp=$(mktemp)
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    # Keep the stanzas signed with Debian's archive key, as deb-src.
    awk 'BEGIN{RS="";ORS="\n\n"} /debian-archive-keyring/ { gsub(/Types: *deb[^\n]*/, "Types: deb-src"); print }' "$f" >>"$tmp"
  done
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | grep -v '\[' | sed 's/^deb /deb-src /' >"$tmp.list" || true
    [ -s "$tmp.list" ] && $SUDO cp "$tmp.list" /etc/apt/sources.list.d/quillbox-src.list
  fi
  if [ -s "$tmp" ]; then $SUDO cp "$tmp" "$SRC_LIST"; fi
  rm -f "$tmp" "$tmp.list"
  need_update=1
fi

if [ ${#missing[@]} -gt 0 ] || [ $need_update -eq 1 ]; then
  $SUDO apt-get update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
# Some tests run again under a Russian, a Chinese and a German locale: Wine takes its code pages
# from the locale's name, and its file names in any script need the locale itself.
for locale in ru_RU zh_CN de_DE; do
  if ! locale -a 2>/dev/null | grep -qx "$locale.utf8"; then
    echo "setup: making the locale $locale.UTF-8"
    $SUDO localedef -i "$locale" -c -f UTF-8 "$locale.UTF-8"
  fi
done
echo "setup: all packages present"
