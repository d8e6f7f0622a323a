#!/usr/bin/env bash
# Fetches Debian's zlib source package (which carries minizip) into the folder given.
# Tries every version the package lists know, newest first: a mirror may list a
# version whose files it no longer serves.
set -u
dest=${1:?usage: fetch-minizip.sh FOLDER}
mkdir -p "$dest" && cd "$dest" || exit 1
ls -d zlib-*/contrib/minizip >/dev/null 2>&1 && exit 0
versions=$(apt-cache showsrc zlib 2>/dev/null | sed -n 's/^Version: //p' | sort -r -V | uniq)
for v in "" $versions; do
  spec=zlib; [ -n "$v" ] && spec="zlib=$v"
  if apt-get source -qq "$spec" >/dev/null 2>&1 && ls -d zlib-*/contrib/minizip >/dev/null 2>&1; then
    exit 0
  fi
  rm -rf zlib-* zlib_*
done
echo "fetch-minizip: no zlib source package could be fetched (is there a deb-src entry? run scripts/setup.sh)" >&2
exit 1
