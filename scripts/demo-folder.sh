# Sourced by run.sh and screenshot.sh: lays out the demo program folder (Quillbox.exe with a
# Quillbox.ini that reopens the demo archive) and points the Wine prefix's registry at the
# stand-in PureBasic installation. Expects BUILD_DIR and a started Wine session.

qb_demo_prepare() {
  QB_DEMO_DIR="$BUILD_DIR/demo/Quillbox"
  mkdir -p "$QB_DEMO_DIR"
  cp "$BUILD_DIR/bin/Quillbox.exe" "$QB_DEMO_DIR/"
  local win_install win_archive
  win_install="Z:$(echo "$BUILD_DIR/Program Files/PureBasic/" | tr '/' '\\')"
  win_archive="Z:$(echo "$BUILD_DIR/demo/Templates.zip" | tr '/' '\\')"
  wine reg add 'HKCU\Software\Classes\PureBasic.exe\shell\open\command' /ve \
       /d "\"${win_install}PureBasic.exe\" \"%1\"" /f >/dev/null 2>&1
  if [ ! -f "$QB_DEMO_DIR/Quillbox.ini" ]; then
    printf '; Quillbox\r\n[Options]\r\nOption_ReloadLastArchive = 1\r\nLastArchive = %s\r\nArchiveDefaultPath = %s\r\n[Favorites]\r\nFavCount = 1\r\nFAV_1 = %s\r\n' \
      "$win_archive" "$(echo "$BUILD_DIR/demo/" | sed 's|^|Z:|' | tr '/' '\\')" "$win_archive" >"$QB_DEMO_DIR/Quillbox.ini"
  fi
}
