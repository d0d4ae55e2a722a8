#!/usr/bin/env bash
# demo.sh: builds everything, packs the sample product (samples/product/ and
# the Lumvane.exe the Windows build makes) with mksetup into the container
# build/LumvaneSetup.exe and runs it under Wine on the user's display, then
# prints where the installation's registry entry and shortcuts are. Without
# a DISPLAY it runs on the build's private Xvfb instead, saves a screenshot of
# the welcome dialog as build/demo-welcome.png, prints its path and leaves the
# wizard.
#
# demo.sh preview [SCRIPT]: builds the script runner wizard.exe and shows a
# wizard script (default samples/demo.wiz) with the plain engine instead.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))
bash tools/install-deps.sh

if [ "${1:-}" = preview ]; then
  cmake --preset windows >/dev/null
  cmake --build --preset windows -j"$jobs" --target wizard
  set +e
  WINE_RUN_ON_DISPLAY=1 build/windows/wine-run build/windows/app/wizard.exe "${2:-samples/demo.wiz}"
  rc=$?
  set -e
  echo "wizard.exe ended with exit code $rc"
  exit 0
fi

# The Windows build first: the host's mksetup packs its launcher and setup.exe.
cmake --preset windows >/dev/null
cmake --build --preset windows -j"$jobs"
cmake --preset host >/dev/null
cmake --build --preset host -j"$jobs"
container=build/LumvaneSetup.exe
build/host/mksetup/mksetup build/windows/samples/product -o "$container"

# Where a person finds what the installation left in the demo's prefix: the
# Add/Remove Programs entry and the start-menu folder with its links (the
# desktop and Quick Launch links sit in the folders the prefix names too).
show_installation() {
  local on_display=(env WINE_RUN_ON_DISPLAY=1 build/windows/wine-run)
  local key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Lumvane'
  local folders='HKLM\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders'
  echo
  echo "The Add/Remove Programs entry (wine reg query '$key'):"
  local entry programs
  if entry=$("${on_display[@]}" reg query "$key" 2>/dev/null); then
    echo "$entry" | tr -d '\r'
    # The uninstaller as Add/Remove Programs starts it: its quoted path and
    # the destination folder.
    local uninstall
    uninstall=$(echo "$entry" | tr -d '\r' | sed -n 's/^ *UninstallString *REG_SZ *//p')
    echo "To remove the installation again (it asks once, then restores the prefix):"
    local program=${uninstall#\"}
    program=${program%%\"*}
    echo "  WINE_RUN_ON_DISPLAY=1 build/windows/wine-run '$program' '${uninstall#*\" }'"
  else
    echo "  none: the installation did not finish"
  fi
  programs=$("${on_display[@]}" reg query "$folders" /v "Common Programs" 2>/dev/null |
    tr -d '\r' | sed -n 's/^ *Common Programs *REG_SZ *//p')
  if [ -n "$programs" ]; then
    programs=$("${on_display[@]}" winepath -u "$programs\Lumvane" 2>/dev/null | tr -d '\r')
    echo "The start-menu folder: $(realpath -m "$programs")"
  fi
  echo "The Wine prefix: $PWD/build/windows/wine/display-prefix (WINEPREFIX for wine reg query and wine explorer)"
}

if [ -n "${DISPLAY:-}" ]; then
  set +e
  WINE_RUN_ON_DISPLAY=1 build/windows/wine-run "$container"
  rc=$?
  set -e
  echo "$container ended with exit code $rc"
  show_installation
  exit 0
fi

# No display: the container runs on the build's Xvfb, where nobody clicks.
welcome=" Lumvane Setup - Version"
shot=build/demo-welcome.png
rm -f "$shot"
build/windows/wine-run "$container" &
run=$!
wizardctl() { build/windows/wine-run build/windows/tools/wizardctl/wizardctl.exe "$@" | tr -d '\r'; }
if geometry=$(wizardctl wait "$welcome" 60000); then
  # The dialog's controls paint after the frame has taken its messages.
  sleep 1
  import -window root -display "$(cat build/windows/wine/display)" -crop "$geometry" +repage "$shot"
  wizardctl exit "$welcome"
fi
set +e
wait "$run"
rc=$?
set -e
echo "$container ended with exit code $rc"
if [ -s "$shot" ]; then
  echo "welcome dialog: $PWD/$shot"
else
  echo "the welcome dialog did not appear" >&2
  exit 1
fi
