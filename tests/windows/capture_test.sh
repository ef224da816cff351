#!/usr/bin/env bash
# The Windows capture under Wine against the native one, in one case:
#   capture_test.sh CASE NATIVE_CAPTURE WINDOWS_CAPTURE MEDIA WORK NATIVE_STAND_IN_DIR WINDOWS_STAND_IN_DIR
# default, fps70, depth16, keys: the timeline and the WAV byte for byte the
#   native ones, and the console text the same (UTF-8, with Windows line ends);
#   the Windows run writes over output files that exist already.
# video: a clip through the ffmpeg stand-in (one encoder: Windows cannot fork
#   the segments' encoders): its frames on pipe:0, 320x200x4 bytes each, and
#   on pipe:3 the very bytes of the native clip's WAV sound.
# no-ffmpeg: --video without an ffmpeg says so, status 1, and leaves nothing.
# null-device: the timeline into NUL, Windows' null device: status 0, and no
#   file is left in the current directory.
# beside: with no data/ in the current directory and no --media, each capture
#   finds the media next to its own program (an unpacked archive).
set -euo pipefail
case_name=$1 native=$2 windows=$3 media=$4 work=$5/$1 native_stand_in=$6 windows_stand_in=$7
rm -rf "$work"
mkdir -p "$work/native" "$work/windows"
fail() { echo "FAIL ($case_name): $*" >&2; exit 1; }

# run_both ARG...: the same capture natively and under Wine, each in its own directory.
run_both() {
  (cd "$work/native" && LC_ALL=C.UTF-8 PATH="$native_stand_in:$PATH" "$native" --media "$media" "$@" \
    >stdout.txt 2>stderr.txt) || fail "native capture failed: $(cat "$work/native/stderr.txt")"
  (cd "$work/windows" && WINEPATH="$(winepath -w "$windows_stand_in")" wine "$windows" --media "$media" "$@" \
    >stdout.txt 2>stderr.txt) || fail "Windows capture failed: $(cat "$work/windows/stderr.txt")"
}

same() {
  cmp "$work/native/$1" "$work/windows/$1" || fail "$1 differs"
}

case $case_name in
  default | fps70 | depth16 | keys)
    declare -A extra=([default]="" [fps70]="--fps 70" [depth16]="--depth 16" [keys]="--keys press=150,esc=2500-2900")
    # An older file of the same name is replaced, not refused.
    echo "an older run" >"$work/windows/show.csv"
    echo "an older run" >"$work/windows/show.wav"
    # shellcheck disable=SC2086
    run_both --timeline show.csv --wav show.wav ${extra[$case_name]}
    same show.csv
    same show.wav
    tr -d '\r' <"$work/windows/stdout.txt" >"$work/windows/console.txt"
    cp "$work/native/stdout.txt" "$work/native/console.txt"
    same console.txt
    frames=$(($(wc -l <"$work/native/show.csv") - 1))  # after the header line
    [ "$frames" -gt 1000 ] || fail "the timeline is too short"
    echo "$case_name: $frames frames and $(stat -c %s "$work/native/show.wav") bytes of sound the same"
    ;;
  video)
    (cd "$work/native" && "$native" --media "$media" --from 50:0 --to 51:0 --timeline clip.csv --wav clip.wav \
      >/dev/null 2>stderr.txt) || fail "native capture failed: $(cat "$work/native/stderr.txt")"
    (cd "$work/windows" && WINEPATH="$(winepath -w "$windows_stand_in")" wine "$windows" --media "$media" \
      --from 50:0 --to 51:0 --timeline clip.csv --video clip.mp4 >/dev/null 2>stderr.txt) \
      || fail "Windows capture failed: $(cat "$work/windows/stderr.txt")"
    same clip.csv
    frames=$(($(wc -l <"$work/native/clip.csv") - 1))
    sound=$(python3 -c 'import sys, zlib; d = open(sys.argv[1], "rb").read()[44:]; print(len(d), "bytes, CRC-32", zlib.crc32(d))' \
      "$work/native/clip.wav")
    grep -qx "pipe:0 $((frames * 320 * 200 * 4)) bytes, CRC-32 [0-9]*" "$work/windows/clip.mp4" \
      || fail "pipe:0 did not carry $frames frames: $(grep '^pipe:' "$work/windows/clip.mp4")"
    grep -qx "pipe:3 $sound" "$work/windows/clip.mp4" \
      || fail "pipe:3 did not carry the clip's sound ($sound): $(grep '^pipe:' "$work/windows/clip.mp4")"
    grep '^pipe:' "$work/windows/clip.mp4"
    ;;
  no-ffmpeg)
    status=0
    (cd "$work/windows" && wine "$windows" --media "$media" --video clip.mp4 >stdout.txt 2>stderr.txt) || status=$?
    [ "$status" -eq 1 ] || fail "status $status, not 1"
    grep -q "ffmpeg not found" "$work/windows/stderr.txt" || fail "no clear message: $(cat "$work/windows/stderr.txt")"
    [ -z "$(ls -A "$work/windows" | grep -v -e stdout.txt -e stderr.txt)" ] || fail "files left: $(ls -A "$work/windows")"
    ;;
  null-device)
    (cd "$work/windows" && wine "$windows" --media "$media" --to 100 --timeline NUL >/dev/null 2>stderr.txt) \
      || fail "$(cat "$work/windows/stderr.txt")"
    [ -z "$(ls -A "$work/windows" | grep -v stderr.txt)" ] || fail "files left: $(ls -A "$work/windows")"
    ;;
  beside)
    for side in native windows; do
      mkdir -p "$work/$side/unpacked" "$work/$side/elsewhere"
      ln -s "$media/data" "$work/$side/unpacked/data"
    done
    cp "$native" "$work/native/unpacked/"
    cp "$windows" "$work/windows/unpacked/"
    (cd "$work/native/elsewhere" && "$work/native/unpacked/$(basename "$native")" --to 300 --timeline show.csv \
      >/dev/null 2>stderr.txt) || fail "native: $(cat "$work/native/elsewhere/stderr.txt")"
    (cd "$work/windows/elsewhere" && wine "$work/windows/unpacked/$(basename "$windows")" --to 300 --timeline show.csv \
      >/dev/null 2>stderr.txt) || fail "Windows: $(cat "$work/windows/elsewhere/stderr.txt")"
    same elsewhere/show.csv
    [ "$(wc -l <"$work/native/elsewhere/show.csv")" -eq 301 ] || fail "not a header and 300 frames"
    ;;
  *) fail "unknown case" ;;
esac
