#!/usr/bin/env bash
# Fetches one of Debian's source packages into the folder given, for the third-party code the
# build compiles itself (minizip from zlib, libdeflate). PROOF is a path (a glob, relative to
# FOLDER) that exists once the sources are unpacked. Tries every version the package lists
# know, newest first: a mirror may list a version whose files it no longer serves.
set -u
package=${1:?usage: fetch-source.sh PACKAGE FOLDER PROOF}
dest=${2:?usage: fetch-source.sh PACKAGE FOLDER PROOF}
proof=${3:?usage: fetch-source.sh PACKAGE FOLDER PROOF}
mkdir -p "$dest" && cd "$dest" || exit 1
# shellcheck disable=SC2086  # the proof is a glob
ls -d $proof >/dev/null 2>&1 && exit 0
versions=$(apt-cache showsrc "$package" 2>/dev/null | sed -n 's/^Version: //p' | sort -r -V | uniq)
for v in "" $versions; do
  spec=$package; [ -n "$v" ] && spec="$package=$v"
  # shellcheck disable=SC2086
  if apt-get source -qq "$spec" >/dev/null 2>&1 && ls -d $proof >/dev/null 2>&1; then
    exit 0
  fi
  rm -rf "$package"-* "$package"_*
done
echo "fetch-source: no $package source package could be fetched (is there a deb-src entry? run scripts/setup.sh)" >&2
exit 1
