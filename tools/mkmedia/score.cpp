// "qelm", the show's music: eight stretches, one for each scene, 105 positions.
// Most rows last 0.12 s (speed 6, 125 BPM, four rows a beat); where a scene
// holds a still picture or a short effect the rows run faster so that the
// section stays short, and the cue rows the scenes wait for still exist. The
// song's global volume (gain, 32 at full: libmikmod plays the module's global
// volume at twice its level) shapes the show: a quiet start that builds,
// drops on the still pictures, the loudest stretches in the climaxes. The
// blocks are read by music_score.cpp; the notation is described at its top.
#include "score.h"

// score.h has to stay included above this line: a const array at namespace scope is private to its
// file unless an earlier extern declaration makes it visible elsewhere. The raw string ends at the
// first closing bracket followed by a double quote, so the score's own remarks may hold brackets
// but never that pair. The order block plays patterns by name, so adding or removing one name
// there moves every later position; the position numbers beside it then need recounting. Note
// lengths count rows: shots has 24 rows, and its lead of 8+4+4+4+4 and its pad of 12+12 both fill
// them.
const char SCORE[] = R"(
# ---------------------------------------------------------------- riffs

riff title_theme            # the motif that opens and closes the show
  A4:4 C5:4 E5:8 D5:4 C5:4 B4:8
riff title_answer
  -:8 E5:4 F5:4 E5:8 B4:8
riff pulse                  # eighth notes on the root, up an octave on the third
  A1:2 A1:2 A2:2 A1:2

# Earth: A minor, half time, the ripple darkens it to D minor and E.
riff earth_bass
  A1:3 A1:1 -:2 A2:2 A1:2 -:2 G1:2 A1:2
riff earth_lead_1
  E5:6 D5:2 C5:4 B4:2 A4:2 C5:8~ A4:4 ^:4
riff earth_lead_2
  G4:4 C5:4 E5:4 G5:4 F5:6 E5:2 D5:8~
riff earth_lead_3
  E5:4 A5:4 G5:2 E5:2 C5:4 D5:6 C5:2 A4:8~
riff earth_lead_4
  G4:2 A4:2 C5:4 E5:4 D5:4 B4:8~ G4:4 ^:4
riff earth_bell_1
  A5:4 G5:2 E5:2 G5:4 A5:4 F5:4 E5:2 C5:2 E5:8
riff earth_bell_2
  E5:4 G5:4 C6:4 B5:4 B5:4 A5:2 G5:2 D5:8
riff arp_minor              # broken chord on A minor, two rows a note
  A4:2 C5:2 E5:2 A5:2 E5:2 C5:2 A4:2 E5:2
riff arp_major              # the same on C major
  C5:2 E5:2 G5:2 C6:2 G5:2 E5:2 C5:2 G5:2
riff ripple_lead_1
  F5:4 E5:2 D5:2 A5:8~ G5:2 F5:2 E5:4 C5:8
riff ripple_lead_2
  D5:4 F5:4 Bb5:4 A5:4 G#5:8~ B5:4 E5:4
riff offbeat_minor          # chord stabs between the beats
  -:4 A3m:2 -:4 A3m:2 -:4
riff offbeat_major
  -:4 C4:2 -:4 C4:2 -:4

# Spiral: D minor, four to the floor, octave bass.
riff spiral_bass
  D2:2 D3:2 D2:2 D3:2 D2:2 D3:2 D2:2 C3:2
riff spiral_arp             # sixteenths on D minor
  D5:1 F5:1 A5:1 D6:1 A5:1 F5:1 D5:1 A4:1 D5:1 F5:1 A5:1 F5:1 D5:1 A4:1 D5:1 F5:1
riff spiral_arp_major       # the same on Bb major
  D5:1 F5:1 Bb5:1 D6:1 Bb5:1 F5:1 D5:1 Bb4:1 D5:1 F5:1 Bb5:1 F5:1 D5:1 Bb4:1 D5:1 F5:1
riff spiral_lead_1
  A5:2 A5:2 G5:2 A5:4 C6:2 A5:2 G5:2 F5:4 D5:4 F5:2 G5:2 F5:2 D5:2
riff spiral_lead_2
  E5:2 E5:2 D5:2 E5:4 G5:2 E5:2 C5:2 E5:8~ A4:8
riff spiral_lead_3
  D6:4 C6:2 A5:2 C6:4 A5:2 G5:2 F5:2 G5:2 A5:4 D5:8
riff spiral_lead_4
  C5:2 D5:2 E5:2 G5:2 E5:4 D5:2 C5:2 A4:8~ ^:8

# Split: C minor, a broken beat.
riff split_bass
  C2:3 C2:1 -:2 C3:2 -:2 Bb1:2 C2:2 G1:2
riff split_bass_16
  C2:1 C2:1 C3:1 C2:1 -:1 C2:1 C3:1 C2:1 Bb1:1 C2:1 C3:1 C2:1 G1:1 Bb1:1 C2:1 Eb2:1
riff split_lead_1
  G5:6 F5:2 Eb5:4 D5:4 C5:6 D5:2 Eb5:8~
riff split_lead_2
  Bb4:4 Eb5:4 G5:4 Bb5:4 Ab5:6 G5:2 F5:8~
riff split_lead_3
  C6:4 Bb5:2 G5:2 Ab5:4 G5:4 F5:4 Eb5:2 D5:2 Eb5:8
riff split_lead_4
  D5:4 F5:4 Ab5:4 G5:4 F5:6 D5:2 Bb4:8~
riff split_arp
  C5:2 Eb5:2 G5:2 C6:2 G5:2 Eb5:2 C5:2 G5:2

# Bump: F major, floating; bells over glass chords.
riff bump_bass
  F1:8 F1:4 C2:4
riff bump_bell_1
  C6:4 A5:4 F5:8 G5:4 A5:4 E5:8
riff bump_bell_2
  D6:4 C6:4 Bb5:8 A5:4 G5:4 C6:8
riff bump_bell_3
  A5:6 C6:2 F6:8 E6:6 C6:2 G5:8
riff bump_bell_4
  F6:4 E6:4 D6:4 C6:4 Bb5:6 A5:2 G5:8
riff bump_lead_1
  A5:8~ G5:4 F5:4 E5:8~ C5:8
riff bump_lead_2
  D5:4 F5:4 Bb5:8~ A5:4 G5:4 C6:8~

# Stars: E minor at a higher tempo, rolling sixteenths.
riff star_bass
  E2:1 E2:1 E3:1 E2:1 E2:1 E3:1 E2:1 E2:1 E3:1 E2:1 E2:1 E3:1 E2:1 D3:1 E3:1 B2:1
riff star_arp
  E5:1 G5:1 B5:1 E6:1 B5:1 G5:1 E5:1 B4:1 E5:1 G5:1 B5:1 G5:1 E5:1 B4:1 G5:1 B5:1
riff star_arp_major
  C5:1 E5:1 G5:1 C6:1 G5:1 E5:1 C5:1 G4:1 C5:1 E5:1 G5:1 E5:1 C5:1 G4:1 E5:1 G5:1
riff star_lead_1
  B5:4 A5:2 G5:2 E5:4 G5:4 E5:2 D5:2 E5:4 G5:4 A5:4
riff star_lead_2
  B5:4 D6:4 B5:2 A5:2 G5:4 F#5:8~ D5:8
riff star_lead_3
  E6:4 D6:2 B5:2 D6:4 B5:2 A5:2 G5:4 A5:4 B5:8
riff star_lead_4
  G5:2 A5:2 B5:4 A5:2 G5:2 F#5:4 E5:8~ ^:8

# Credits: G major, funky.
riff credit_bass
  G1:2 -:1 G2:1 -:2 G1:1 F2:1 G2:2 -:2 D2:1 E2:1 F#2:1 G2:1
riff credit_lead_1
  D5:2 G5:2 -:2 A5:2 B5:4 A5:2 G5:2 E5:3 D5:1 E5:2 G5:2 -:2 E5:2 D5:4
riff credit_lead_2
  C5:2 E5:2 G5:2 C6:2 B5:4 A5:4 A5:3 B5:1 A5:2 F#5:2 D5:8
riff credit_stab
  -:2 G3:2 -:4 -:2 G3:1 G3:1 -:4
riff credit_stab_minor
  -:2 E3m:2 -:4 -:2 E3m:1 E3m:1 -:4

# ---------------------------------------------------------------- title

pattern intro               # quiet, growing towards the shots
  tempo 0:125
  speed 0:6
  gain  0:18 8:20 16:23 24:26
  perc  R-------------------------------
  pad   pad  A2m:32
  bass  sub  A1:32
  lead  bell $title_theme
  echo  3 20 70

pattern shots 24            # the shots at rows 0 and 8
  gain  0:27 12:29
  perc  B-------B---------------
  hat   X-------X---------------
  snare S-------S---------------
  pad   pad  F2:12 E2:12
  bass  sub  F1:12 E1:12
  lead  bell -:8 E5:4 F5:4 E5:4 B4:4
  echo  3 20 70

pattern title_fill 16
  gain  0:30 8:32
  kick  K-------K---K-KK
  snare ----S-------SsSS
  perc  --------L-M-T-TT
  hat   R---------------
  pad   pad  A2m:16
  bass  bass $pulse $pulse

# ---------------------------------------------------------------- earth

pattern earth_1             # slower: the globe turns in its own time
  tempo 0:92
  gain  0:23
  kick  K-------K-K-----K-------K-----k-
  snare --------S---------------S-------
  hat   H-h-H-h-H-h-H-h-
  pad   pad  A2m:16 F2:16
  bass  bass $earth_bass $earth_bass-4

pattern earth_2 : earth_1
  gain  0:25
  pad   pad  C3:16 G2:16
  bass  bass $earth_bass+3 $earth_bass-2

pattern earth_3 : earth_1
  gain  0:27
  lead  lead $earth_lead_1
  echo  3 18 60

pattern earth_4 : earth_2   # the beams start flickering at row 11
  gain  0:28 11:32
  perc  -----------B--------------------
  hat   H-h-H-h-H-hOH-h-H-hhH-h-H-hhH-hO
  lead  lead $earth_lead_2
  echo  3 18 60

pattern earth_5 : earth_3
  gain  0:32
  hat   H-hOH-h-H-hhH-hO
  arp   pluck $arp_minor $arp_major-7
  lead  lead $earth_lead_3
  snare --------S---------------S---s-ss
  perc  ------------------------O-------

# ---------------------------------------------------------------- test card

pattern card_1 16           # the still test card: the beat drops out after one blow
  tempo 0:125
  gain  0:26 2:15
  perc  X---------------
  hat   ----h-------h---
  pad   pad  A2m:16
  bass  sub  A1:16
  lead  bell A5:4 G5:2 E5:2 G5:8
  echo  4 18 70

pattern card_2 12
  gain  0:16
  hat   ----h-------
  pad   pad  F2:12
  bass  sub  F1:12
  lead  bell F5:4 E5:2 C5:2 E5:4
  echo  4 18 70

pattern card_3 8            # into the white flash
  gain  0:18 4:24
  kick  K---K-KK
  snare ----SsSS
  perc  R-------
  pad   pad  E2:8
  bass  bass $pulse-5

# ---------------------------------------------------------------- ripple

pattern ripple_1 16
  gain  0:29
  kick  K-------K-K-----
  snare --------S-------
  hat   HhH-HhHOHhH-HhH-
  pad   pad  D3m:16
  bass  bass $earth_bass+5
  stab  stab $offbeat_minor+5
  lead  lead F5:4 E5:2 D5:2 A5:8~
  echo  3 18 60

pattern ripple_2 16 : ripple_1
  gain  0:30
  pad   pad  A2m:16
  bass  bass $earth_bass
  stab  stab $offbeat_minor
  lead  lead G5:2 F5:2 E5:4 C5:8

pattern ripple_3 16 : ripple_1
  gain  0:32
  snare --------S-----s-
  pad   pad  Bb2:16
  bass  bass $earth_bass+1
  stab  stab $offbeat_major-2
  lead  lead D5:4 F5:4 Bb5:4 A5:4

pattern ripple_fill 20
  gain  0:32
  kick  K-------K-K-K-KKKKKK
  snare --------S---S-S-SSSS
  perc  ------------L-M-T-TT
  hat   HhH-HhHOHhH-HhH-X---
  pad   pad  E2:20
  bass  bass $earth_bass-5 E1:4
  stab  stab $offbeat_major+4 -:4
  lead  lead G#5:8~ B5:4 E5:4 ^:4
  echo  3 18 60

# ---------------------------------------------------------------- spiral

pattern dart_1 16           # the still target: a bare pulse
  gain  0:17
  kick  K---K---K---K---
  hat   --H---H---H---H-
  perc  R---------------
  bass  bass $spiral_bass

pattern dart_2 16 : dart_1
  gain  0:19
  snare ----C-------C---
  hat   hhHhhhHhhhHhhhHh
  perc  -
  bass  bass $spiral_bass-2

pattern wind_1 16           # the winding
  gain  0:25
  kick  K---K---K---K---
  snare ----C-------C---
  hat   hhHhhhOhhhHhhhOh
  pad   pad  D3m:16
  bass  bass $spiral_bass
  arp   pluck $spiral_arp

pattern wind_2 16 : wind_1
  gain  0:26
  pad   pad  Bb2:16
  bass  bass $spiral_bass-4
  arp   pluck $spiral_arp_major

pattern wind_3 8 : wind_1
  gain  0:28
  kick  K---K-K-
  snare ----C---
  hat   hhHhhhOh
  pad   pad  C3:8
  bass  bass D2:2 D3:2 D2:2 C3:2
  arp   pluck D5:1 F5:1 A5:1 D6:1 A5:1 F5:1 D5:1 A4:1

pattern wind_4 8 : wind_3
  gain  0:30
  kick  K-K-KKKK
  snare ----SSSS
  perc  ----L-MT
  pad   pad  A2m:8
  bass  bass A1:2 A2:2 A1:2 A2:2
  arp   pluck A4:1 C5:1 E5:1 A5:1 E5:1 C5:1 A4:1 E5:1

pattern streak_1            # the streaks: the full groove
  gain  0:31
  kick  K---K---K---K---
  snare ----C-------C---
  hat   hhHhhhOhhhHhhhOh
  pad   pad  D3m:16 Bb2:16
  bass  bass $spiral_bass $spiral_bass-4
  arp   pluck $spiral_arp $spiral_arp_major
  stab  stab $offbeat_minor+5 $offbeat_major-2
  lead  lead $spiral_lead_1
  echo  3 18 60

pattern streak_2 : streak_1
  gain  0:32
  pad   pad  C3:16 A2m:16
  bass  bass $spiral_bass-2 $spiral_bass-5
  arp   pluck $spiral_arp_major+2 $spiral_arp-5
  stab  stab $offbeat_major $offbeat_minor
  lead  lead $spiral_lead_2

pattern streak_3 : streak_1
  gain  0:32
  lead  lead $spiral_lead_3

pattern streak_4 : streak_2
  gain  0:32
  lead  lead $spiral_lead_4
  snare ----C-------C---------------SSSS

pattern streak_5 : streak_1  # the second round: bells answer, the hats double
  gain  0:32
  hat   hhHhhhOhhhHhhhOhhhHhhhOhhhHhOhOh
  lead  bell $spiral_lead_1
  echo  2 22 60

pattern streak_6 : streak_2
  gain  0:32
  perc  --------------------------L-M-T-
  lead  bell $spiral_lead_2
  echo  2 22 60

pattern streak_7 : streak_3  # the climax: the kick doubles
  gain  0:32
  kick  K---K---K---K-K-
  perc  X-------------------------------
  arp   pluck $spiral_arp+12 $spiral_arp_major

pattern streak_end 48 : streak_2
  gain  0:32 32:32
  kick  K---K---K---K---K---K---K---K---K-------K-K-KKKK
  snare ----C-------C-------C-------C---S---S-S-SSSSSSSS
  hat   hhHhhhOhhhHhhhOhhhHhhhOhhhHhhhOhR---------------
  perc  ----------------------------------------L-M-TLMT
  pad   pad  C3:16 A2m:16 A2m:16
  bass  bass $spiral_bass-2 $spiral_bass-5 $pulse+12 $pulse+12
  stab  stab $offbeat_major $offbeat_minor A3m:2 -:6 A3m:2 -:6
  lead  lead $spiral_lead_2 E5:16~
  arp   pluck $spiral_arp_major+2 $spiral_arp-5 -:16

# ---------------------------------------------------------------- split

# The graffiti, the tear at row 33 and the torn picture. From row 36 the rows
# run three times as fast (twelve a beat) so that the torn picture stays short.
pattern split_open 48
  tempo 0:125
  speed 0:6 35:2
  gain  0:19 32:29
  kick  K---------------K---------------K--K-----K--K---
  snare --------------------------s-sSSS---------S------
  perc  R-------------------------------B---------------
  hat   --------------------------------X--H--H--H--H---
  pad   pad  C3m:32 Ab2:16
  bass  sub  C2:32 Ab1:16
  stab  stab -:32 C4m:3 -:13

pattern tear_1 6
  gain  0:24
  kick  K-----
  hat   H--H--
  pad   pad  -:6
  bass  sub  -:6
  stab  stab -:6

pattern tear_2 6 : tear_1
  gain  0:25
  snare S-----

pattern tear_3 6 : tear_1
  gain  0:26
  snare S--S--

pattern tear_4 6 : tear_1
  gain  0:27
  snare S-SS-S
  perc  L--M--

pattern tear_5 6 : tear_1
  gain  0:28
  kick  K--K--
  snare SSSSSS
  perc  T-----

pattern torn_1 60
  gain  0:18
  kick  K-----------
  hat   H--H--h--H--
  perc  R-----------------------------------------------------------
  pad   pad  Ab2:30 Bb2:30
  bass  sub  Ab1:30 Bb1:30
  lead  bell G5:12 Eb5:12 F5:24 D5:12
  echo  6 20 70

pattern torn_2 90           # the second picture at row 53 (the music one row late): it builds into the stretch
  gain  0:20 52:26 77:32
  kick  K-----------K-----------K-----------K-----------K----K-----K-----K-----K--K--K--K--KKKKKK-
  snare -----------------------------------------------------S-----------S-----S--S--SSSSSSSSSSSS-
  hat   H--H--h--H--H--H--h--H--H--H--h--H--H--H--h--H--H--HXh--H--H--H--h--H--H--H--HhhHhhR------
  perc  ----------------------------------------------------B---------------------------L--M--TT--
  pad   pad  C3m:52 G2:38
  bass  sub  C2:52 G1:38
  stab  stab -:52 C4m:3 -:35
  lead  bell G5:12 Ab5:12 G5:12 F5:12 Eb5:4 D5:25 B4:13
  echo  6 20 70

# ---------------------------------------------------------------- stretch

pattern stretch_1
  speed 0:6
  gain  0:30
  kick  K-----K---K-----K-----K---K---K-
  snare ----S-------S-s-----S-------S-s-
  hat   HhHhHhHOHhHhHhHO
  pad   pad  C3m:16 Ab2:16
  bass  bass $split_bass_16 $split_bass_16-4
  arp   pluck $split_arp $split_arp-4

pattern stretch_2 : stretch_1
  gain  0:31
  pad   pad  Eb3:16 Bb2:16
  bass  bass $split_bass_16+3 $split_bass_16-2
  arp   pluck $split_arp+3 $split_arp-2

pattern stretch_3 : stretch_1
  gain  0:32
  lead  lead $split_lead_3
  echo  3 18 60
  stab  stab $offbeat_minor+3 $offbeat_major-4

pattern stretch_4 : stretch_2
  gain  0:32
  lead  lead $split_lead_4
  echo  3 18 60
  stab  stab $offbeat_major+3 $offbeat_major-2

pattern stretch_5 : stretch_3
  gain  0:32
  lead  lead $split_lead_1
  kick  K---K---K---K---K---K---K-K-K---

pattern stretch_6 : stretch_4
  gain  0:32
  lead  lead $split_lead_2
  kick  K---K---K---K---K---K---K-K-K---

pattern stretch_7 : stretch_5  # the bells take the tune an octave up
  gain  0:32
  lead  bell $split_lead_3+12
  echo  2 22 60
  arp   pluck $split_arp+12 $split_arp+8

pattern stretch_8 : stretch_6
  gain  0:32
  lead  bell $split_lead_4+12
  echo  2 22 60
  perc  ------------------------L-M-T---

pattern stretch_9 16        # the climax: bars of one chord each
  gain  0:32
  kick  K---K---K---K-K-
  snare ----S-------S-s-
  hat   HhHhHhHOHhHhHhHO
  pad   pad  C3m:16
  bass  bass $split_bass_16
  stab  stab $offbeat_minor+3
  lead  lead G5:6 F5:2 Eb5:4 D5:4
  echo  3 18 60

pattern stretch_10 16 : stretch_9
  pad   pad  Ab2:16
  bass  bass $split_bass_16-4
  stab  stab $offbeat_major-4
  lead  lead C5:6 D5:2 Eb5:8~

pattern stretch_11 16 : stretch_9
  pad   pad  Eb3:16
  bass  bass $split_bass_16+3
  stab  stab $offbeat_major+3
  lead  lead Bb4:4 Eb5:4 G5:4 Bb5:4

pattern stretch_12 16 : stretch_9
  pad   pad  Bb2:16
  bass  bass $split_bass_16-2
  stab  stab $offbeat_major-2
  lead  lead Ab5:6 G5:2 F5:8~
  perc  X---------------

pattern stretch_fill 16
  gain  0:32 12:29
  kick  K---K---K-K-KKKK
  snare ----S-s-SSSSSSSS
  perc  --------L-M-T-TT
  hat   HhHhHhHOR-------
  pad   pad  C3m:16
  bass  bass $split_bass_16+3
  lead  lead Bb4:4 Eb5:4 G5:8~

# ---------------------------------------------------------------- bump

pattern bump_1              # the waves: bells over glass, no beat
  gain  0:20
  hat   X-------------------------------
  pad   glass F3:16 A2m:16
  bass  sub  F1:16 A1:16
  lead  bell $bump_bell_1
  echo  4 22 60

pattern bump_2 : bump_1
  gain  0:21
  hat   --------------------------------
  pad   glass Bb2:16 C3:16
  bass  sub  Bb1:16 C2:16
  lead  bell $bump_bell_2

pattern bump_3 16           # the waves flatten out
  gain  0:18
  pad   glass F3:16
  bass  sub  F1:16
  lead  bell C6:4 A5:4 F5:8
  echo  4 22 60

# The flat map: rows at half length (eight a beat), the music almost gone.
pattern bump_flat_1 40
  speed 0:3
  gain  0:14
  hat   ----h---
  pad   glass A2m:40
  lead  bell E5:8 G5:8 A5:16 -:8
  echo  6 20 60

pattern bump_flat_2 48      # the first relief rises at row 33 (the music one row late)
  gain  0:14 32:21
  kick  --------------------------------K-------K-------
  hat   ----h-------h-------h-------h---X---h-------h---
  perc  --------------------------------B---------------
  pad   glass Bb2:32 C3:16
  bass  sub  -:32 C2:16
  lead  bell D5:8 F5:8 A5:16 C6:16
  echo  6 20 60

pattern bump_4 16
  speed 0:6
  gain  0:24
  kick  K---------------
  hat   ----h-------h---
  pad   glass F3:16
  bass  sub  $bump_bass
  lead  bell C6:4 A5:4 F5:8
  echo  4 22 60

pattern bump_5 16 : bump_4
  gain  0:25
  pad   glass A2m:16
  bass  sub  $bump_bass+4
  lead  bell G5:4 A5:4 E5:8

pattern bump_6 16           # the relief flattens again: a beat comes in
  gain  0:26
  kick  K-------K-----k-
  hat   --h---h---h---h-
  pad   glass Bb2:16
  bass  sub  $bump_bass+5
  lead  bell D6:4 C6:4 Bb5:8
  echo  4 22 60

pattern bump_7 16 : bump_6
  gain  0:26
  snare --------S-------
  pad   glass C3:16
  bass  sub  $bump_bass+7
  lead  bell A5:4 G5:4 C6:8

pattern bump_8 16 : bump_7
  gain  0:27
  pad   glass F3:16
  bass  sub  $bump_bass
  lead  bell A5:6 C6:2 F6:8
  arp   pluck F5:2 A5:2 C6:2 F6:2 C6:2 A5:2 F5:2 C5:2

pattern bump_9 16 : bump_8
  gain  0:27
  pad   glass A2m:16
  bass  sub  $bump_bass+4
  lead  bell E6:6 C6:2 G5:8
  snare --------S-----ss
  perc  ------------L-MT

pattern head_1              # the second relief grows: the full groove, slower
  tempo 0:112
  gain  0:28
  kick  K-------K-------K-------K-----k-
  snare --------S---------------S-------
  hat   --h---h---h---h-
  pad   glass F3:16 A2m:16
  bass  sub  $bump_bass $bump_bass+4
  lead  lead $bump_lead_1
  echo  4 18 60
  arp   pluck $arp_major-7 $arp_minor

pattern head_2 : head_1
  gain  0:29
  pad   glass Bb2:16 C3:16
  bass  sub  $bump_bass+5 $bump_bass+7
  lead  lead $bump_lead_2
  arp   pluck $arp_major-2 $arp_major

pattern head_3 : head_1
  gain  0:30
  hat   --h-hhh---h-hhhO
  lead  bell $bump_bell_3

pattern head_4 : head_2
  gain  0:31
  hat   --h-hhh---h-hhhO
  lead  bell $bump_bell_4

pattern head_5 : head_3
  gain  0:32
  stab  stab $offbeat_major-7 $offbeat_minor
  lead  lead $bump_lead_1

pattern head_6 : head_4
  gain  0:32
  stab  stab $offbeat_major-2 $offbeat_major
  lead  lead $bump_lead_2

pattern head_7 : head_5
  gain  0:32
  kick  K---K---K---K---K---K---K---K-k-
  lead  bell $bump_bell_1+12

pattern head_8 : head_6
  gain  0:32
  kick  K---K---K---K---K---K---K---K-k-
  lead  bell $bump_bell_2+12

pattern head_9 : head_7
  gain  0:32
  lead  lead $bump_lead_1
  perc  X-----------------------L-M-T---

pattern bump_end 16         # the relief is lifted away
  tempo 0:125
  gain  0:32
  kick  K-------K---K---
  snare --------S-----s-
  hat   --h-hhh---h-hhhO
  pad   glass Bb2:16
  bass  sub  $bump_bass+5
  lead  lead D5:4 F5:4 Bb5:8~

pattern bump_fill 16
  gain  0:32 12:28
  kick  K---K---K-K-KKKK
  snare --------SSSSSSSS
  perc  R-----------L-MT
  pad   glass C3:16
  bass  sub  $bump_bass+7
  lead  lead A5:4 G5:4 C6:8~

# ---------------------------------------------------------------- stars

pattern star_1 48           # the stars swing to and fro: three-bar blocks
  tempo 0:132
  gain  0:27
  kick  K---K---K---K---
  hat   --O---O---O---O-
  bass  bass $star_bass $star_bass-4 $star_bass+3
  arp   pluck $star_arp $star_arp_major $star_arp_major+7
  perc  X-----------------------------------------------

pattern star_2 48 : star_1
  gain  0:29
  bass  bass $star_bass+3 $star_bass-2 $star_bass
  arp   pluck $star_arp_major+7 $star_arp_major+2 $star_arp
  perc  -

pattern star_3 48 : star_1
  gain  0:31
  snare ----C-------C---
  hat   hhOhhhOhhhOhhhOh
  pad   pad  E3m:16 C3:16 G2:16
  perc  -----------------------------------------L-M-T-T

# The stars far away: one-bar blocks, each bringing a line of its own.
pattern far_1 16
  gain  0:32
  kick  K---K---K---K---
  snare ----C-------C---
  hat   hhOhhhOhhhOhhhOh
  pad   pad  E3m:16
  bass  bass $star_bass
  arp   pluck $star_arp
  lead  lead B5:4 A5:2 G5:2 E5:4 G5:4
  echo  3 18 60

pattern far_2 16 : far_1
  pad   pad  C3:16
  bass  bass $star_bass-4
  arp   pluck $star_arp_major
  lead  lead E5:2 D5:2 E5:4 G5:4 A5:4

pattern far_3 16 : far_1
  pad   pad  G2:16
  bass  bass $star_bass+3
  arp   pluck $star_arp_major+7
  lead  lead B5:4 D6:4 B5:2 A5:2 G5:4

pattern far_4 16 : far_1
  pad   pad  D3:16
  bass  bass $star_bass-2
  arp   pluck $star_arp_major+2
  lead  lead F#5:8~ D5:8

pattern far_5 16 : far_1
  gain  0:32
  stab  stab $offbeat_minor+7
  lead  lead E6:4 D6:2 B5:2 D6:4 B5:2 A5:2

pattern far_6 16 : far_2
  gain  0:32
  stab  stab $offbeat_major
  lead  lead G5:4 A5:4 B5:8

pattern far_7 16 : far_3
  gain  0:32
  stab  stab $offbeat_major+7
  lead  lead G5:2 A5:2 B5:4 A5:2 G5:2 F#5:4

pattern far_8 16 : far_4
  gain  0:32
  stab  stab $offbeat_major+2
  lead  lead E5:8~ ^:8

pattern far_9 16 : far_5
  gain  0:32
  kick  K---K---K---K-K-
  lead  bell B5:4 A5:2 G5:2 E5:4 G5:4

pattern far_10 16 : far_6
  gain  0:32
  kick  K---K---K---K-K-
  lead  bell E5:2 D5:2 E5:4 G5:4 A5:4

pattern star_fill 16 : far_7
  gain  0:32 12:30
  kick  K---K---K-K-KKKK
  snare ----C---S-S-SSSS
  perc  --------L-M-T-TT
  hat   hhOhhhOhR-------
  tempo 12:128 14:125

# ---------------------------------------------------------------- credits

pattern heading
  tempo 0:131
  gain  0:28
  kick  K-----K---K-----K-----K---------
  snare ----C-------C-------C-------C-C-
  hat   X-H-H-H-H-H-H-H-H-H-H-H-H-H-H-H-
  pad   pad  G2:16 E2m:16
  bass  bass $credit_bass $credit_bass-3
  stab  stab G3:2 -:14 E3m:2 -:14

pattern credit_1
  gain  0:30
  kick  K-----K---K-----K-----K---K-k---
  snare ----C-------C-------C-------C---
  hat   H-hHH-hOH-hHH-hO
  pad   pad  G2:16 E2m:16
  bass  bass $credit_bass $credit_bass-3
  stab  stab $credit_stab $credit_stab_minor
  lead  lead $credit_lead_1
  echo  3 18 60

pattern credit_2 : credit_1
  gain  0:31
  pad   pad  C3:16 D3:16
  bass  bass $credit_bass+5 $credit_bass+7
  stab  stab $credit_stab+5 $credit_stab+7
  lead  lead $credit_lead_2

pattern credit_3 : credit_1
  gain  0:31
  arp   pluck $arp_major-5 $arp_minor-5

pattern credit_4 : credit_2
  gain  0:32
  arp   pluck $arp_major $arp_major+2
  perc  ------------------------L-M-T-TT

pattern heading_2 : heading
  gain  0:29
  hat   X-HhH-HhH-HhH-HhH-HhH-HhH-HhH-Hh
  lead  bell D6:8 B5:8 E6:8 B5:8
  echo  3 20 70

pattern credit_5 : credit_1
  gain  0:32
  lead  bell $credit_lead_1
  arp   pluck $arp_major-5 $arp_minor-5

pattern credit_6 : credit_2
  gain  0:32
  lead  bell $credit_lead_2
  arp   pluck $arp_major $arp_major+2

pattern credit_7 : credit_5
  gain  0:32
  lead  lead $credit_lead_1+12
  hat   H-hHH-hOH-hHHhhO

pattern credit_8 : credit_6
  gain  0:32
  lead  lead $credit_lead_2+12
  hat   H-hHH-hOH-hHHhhO

pattern credit_9 : credit_3
  gain  0:32
  kick  K---K---K---K---K---K---K-K-K---
  lead  bell $credit_lead_1

pattern heading_3 : heading
  gain  0:31
  hat   X-HhH-HhH-HhH-HhH-HhH-HhH-HhH-Hh
  arp   pluck $arp_major-5 $arp_minor-5
  lead  lead D5:8 G5:8 B5:8 E5:8
  echo  3 18 60

pattern credit_10 : credit_7
  gain  0:32
  kick  K---K---K---K---K---K---K-K-K---

pattern credit_11 : credit_8
  gain  0:32
  kick  K---K---K---K---K---K---K-K-K---
  stab  stab $credit_stab+17 $credit_stab+19

pattern credit_last : credit_2
  gain  0:32 24:29
  lead  lead $credit_lead_2
  snare ----C-------C-------C-S-SSSSSSSS
  perc  ------------------------L-M-T-TT
  hat   H-hHH-hOH-hHH-hOR---------------

# ---------------------------------------------------------------- closing

pattern close_1
  tempo 0:118
  gain  0:32
  kick  K---------------K---------------
  hat   X-------h-------h-------h-------
  arp   pluck $arp_minor $arp_major-4
  pad   pad  A2m:16 F2:16
  bass  sub  A1:16 F1:16
  lead  bell $title_theme
  echo  3 20 70
  hat   X-------------------------------

pattern close_2
  gain  0:32
  kick  K---------------K---------------
  hat   --------h-------h-------h-------
  arp   pluck $arp_minor+5 A4:2 B4:2 E5:2 G#5:2 E5:2 B4:2 G#4:2 E4:2
  pad   pad  D3m:16 E2:16
  bass  sub  D2:16 E1:16
  lead  bell -:8 F5:4 E5:4 D5:8 B4:8
  echo  3 20 70
  tempo 16:112 24:104

# The last chord sounds out, is released and has faded before position 104,
# where the show stops.
pattern close_end
  tempo 0:96
  gain  0:32
  perc  B-------------------------------
  hat   X-------------------------------
  pad   pad  A2m:12 ^:20
  bass  sub  A1:12 ^:20
  lead  bell A4:32
  echo  3 20 70

pattern end 4

# ---------------------------------------------------------------- order

order
  intro shots title_fill                                              #   0 title
  earth_1 earth_2 earth_3 earth_4 earth_5                             #   3 earth
  card_1 card_2 card_3                                                #   8 test card
  ripple_1 ripple_2 ripple_3 ripple_fill                              #  11 ripple
  dart_1 dart_2                                                       #  15 target
  wind_1 wind_2 wind_3 wind_4                                         #  17 winding
  streak_1 streak_2 streak_3 streak_4 streak_5 streak_6 streak_7      #  21 streaks
  streak_end                                                          #  28
  split_open tear_1 tear_2 tear_3 tear_4 tear_5 torn_1 torn_2         #  29 split
  stretch_1 stretch_2 stretch_3 stretch_4 stretch_5 stretch_6         #  37 stretch
  stretch_7 stretch_8 stretch_9 stretch_10 stretch_11 stretch_12      #  43
  stretch_fill                                                        #  49
  bump_1 bump_2 bump_3 bump_flat_1 bump_flat_2                        #  50 bump
  bump_4 bump_5 bump_6 bump_7 bump_8 bump_9                           #  55
  head_1 head_2 head_3 head_4 head_5 head_6 head_7 head_8 head_9      #  61
  bump_end bump_fill                                                  #  70
  star_1 star_2 star_3                                                #  72 stars
  far_1 far_2 far_3 far_4 far_5 far_6 far_7 far_8 far_9 far_10        #  75
  star_fill                                                           #  85
  heading credit_1 credit_2 credit_3 credit_4                         #  86 credits
  heading_2 credit_5 credit_6 credit_7 credit_8 credit_9              #  91
  heading_3 credit_10 credit_11 credit_last                           #  97
  close_1 close_2 close_end end                                       # 101 closing
)";
