// "qelm", the show's music: eight stretches, one for each scene, 105 positions
// at speed 6 (0.12 s a row, four rows a beat). The blocks are read by
// music_score.cpp; the notation is described at its top.
#include "score.h"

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

pattern intro
  tempo 0:125
  perc  R-------------------------------
  pad   pad  A2m:32
  bass  sub  A1:32
  lead  bell $title_theme
  echo  3 20 70

pattern shots
  perc  B-------B-----------------------
  hat   X-------X-----------------------
  snare S-------S-----------------------
  pad   pad  F2:16 E2:16
  bass  sub  F1:16 E1:16
  lead  bell $title_answer
  echo  3 20 70

pattern title_fill
  kick  K-------K-------K---K---K-K-K-KK
  snare ----S-------S-------S-S-SsSSsSSS
  perc  ----------------L---M---T-L-M-TT
  hat   R-------------------------------
  pad   pad  A2m:32
  bass  bass $pulse $pulse $pulse $pulse

# ---------------------------------------------------------------- earth

pattern earth_1
  kick  K-------K-K-----K-------K-----k-
  snare --------S---------------S-------
  hat   H-h-H-h-H-h-H-h-
  pad   pad  A2m:16 F2:16
  bass  bass $earth_bass $earth_bass-4

pattern earth_2 : earth_1
  pad   pad  C3:16 G2:16
  bass  bass $earth_bass+3 $earth_bass-2

pattern earth_3 : earth_1
  lead  lead $earth_lead_1
  echo  3 18 60

pattern earth_4 : earth_2
  lead  lead $earth_lead_2
  echo  3 18 60

pattern earth_5 : earth_3
  lead  lead $earth_lead_3

pattern earth_6 : earth_4
  lead  lead $earth_lead_4
  snare --------S---------------S---s-ss
  perc  ------------------------O-------

pattern earth_7
  kick  K-------K-K-----K-------K-k---k-
  snare ----s---S-----s-----s---S--s----
  hat   H-hOH-h-H-hhH-hO
  pad   pad  A2m:16 F2:16
  bass  bass $earth_bass $earth_bass-4
  arp   pluck $arp_minor $arp_major-7
  lead  bell $earth_bell_1
  echo  4 18 70

pattern earth_8 : earth_7
  pad   pad  C3:16 G2:16
  bass  bass $earth_bass+3 $earth_bass-2
  arp   pluck $arp_major $arp_major-5
  lead  bell $earth_bell_2

pattern ripple_1
  kick  K-------K-K-----K-----K-K-------
  snare --------S---------------S-----s-
  hat   HhH-HhHOHhH-HhH-
  pad   pad  D3m:16 A2m:16
  bass  bass $earth_bass+5 $earth_bass
  stab  stab $offbeat_minor+5 $offbeat_minor
  lead  lead $ripple_lead_1
  echo  3 18 60

pattern ripple_2 : ripple_1
  pad   pad  Bb2:16 E2:16
  bass  bass $earth_bass+1 $earth_bass-5
  stab  stab $offbeat_major-2 $offbeat_major+4
  lead  lead $ripple_lead_2

pattern ripple_fill : ripple_2
  kick  K-------K-K-----K---K---K-K-KKKK
  snare --------S-------S-S-S-SSSsSSSSSS
  perc  ----------------------------LMTT
  hat   HhH-HhHOHhH-HhH-HhH-HhH-X-------
  lead  lead D5:4 F5:4 Bb5:4 A5:4 G#5:16~

# ---------------------------------------------------------------- spiral

pattern spiral_1
  kick  K---K---K---K---
  hat   --H---H---H---H-
  bass  bass $spiral_bass $spiral_bass-4
  perc  R-------------------------------

pattern spiral_2 : spiral_1
  snare ----C-------C---
  hat   hhHhhhHhhhHhhhHh
  perc  -
  bass  bass $spiral_bass-2 $spiral_bass-5

pattern spiral_3
  kick  K---K---K---K---
  snare ----C-------C---
  hat   hhHhhhOhhhHhhhOh
  pad   pad  D3m:16 Bb2:16
  bass  bass $spiral_bass $spiral_bass-4
  arp   pluck $spiral_arp $spiral_arp_major

pattern spiral_4 : spiral_3
  pad   pad  C3:16 A2m:16
  bass  bass $spiral_bass-2 $spiral_bass-5
  arp   pluck $spiral_arp_major+2 $spiral_arp-5
  stab  stab -:24 A3m:2 -:2 A3m:2 -:2

pattern spiral_5 : spiral_3
  stab  stab $offbeat_minor+5 $offbeat_major-2
  lead  lead $spiral_lead_1
  echo  3 18 60

pattern spiral_6 : spiral_4
  stab  stab $offbeat_major $offbeat_minor
  lead  lead $spiral_lead_2
  echo  3 18 60

pattern spiral_7 : spiral_5
  lead  lead $spiral_lead_3

pattern spiral_8 : spiral_6
  lead  lead $spiral_lead_4
  snare ----C-------C---------------SSSS

pattern spiral_end 48 : spiral_6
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

pattern split_open 64       # the still picture, then the tear at row 33
  kick  K---------------K---------------|K-----K---K-----K-----K---K---K-
  snare --------------------------s-sSSS|----S-------S-s-----S-------S---
  hat   --------------------------------|X-HhH-HhH-HOH-HhH-HhH-HhH-HOH-Hh
  perc  R-------------------------------|B-------------------------------
  pad   pad  C3m:32 C3m:16 Ab2:16
  bass  sub  C2:32 C2:16 Ab1:16
  stab  stab -:32 C4m:2 -:30

pattern split_1
  kick  K-----K---K-----K-----K---K---K-
  snare ----S-------S-s-----S-------S---
  hat   H-HhH-HhH-HOH-Hh
  pad   pad  C3m:16 Ab2:16
  bass  bass $split_bass $split_bass-4

pattern split_2 : split_1
  pad   pad  Eb3:16 Bb2:16
  bass  bass $split_bass+3 $split_bass-2

pattern split_3 : split_1
  lead  lead $split_lead_1
  echo  3 18 60

pattern split_4 : split_2
  lead  lead $split_lead_2
  echo  3 18 60

pattern split_long_1 64 : split_1
  pad   pad  C3m:16 Ab2:16 Eb3:16 Bb2:16
  bass  bass $split_bass $split_bass-4 $split_bass+3 $split_bass-2
  lead  lead $split_lead_3 $split_lead_4
  echo  3 18 60
  arp   pluck $split_arp -:16 $split_arp+3 -:16

pattern split_long_2 64 : split_long_1   # the picture changes at row 53
  snare ----S-------S-s-----S-------S---|----S-------S-s-----S-S-SSSSSSSS
  hat   H-HhH-HhH-HOH-HhH-HhH-HhH-HOH-Hh|H-HhH-HhH-HOH-HhH-HhHX--H-HOH-Hh
  perc  --------------------------------|---------------------B----------
  stab  stab -:53 C4m:2 -:9
  lead  lead $split_lead_1 $split_lead_2

pattern stretch_1
  kick  K-----K---K-----K-----K---K---K-
  snare ----S-------S-s-----S-------S-s-
  hat   HhHhHhHOHhHhHhHO
  pad   pad  C3m:16 Ab2:16
  bass  bass $split_bass_16 $split_bass_16-4
  arp   pluck $split_arp $split_arp-4

pattern stretch_2 : stretch_1
  pad   pad  Eb3:16 Bb2:16
  bass  bass $split_bass_16+3 $split_bass_16-2
  arp   pluck $split_arp+3 $split_arp-2

pattern stretch_3 : stretch_1
  lead  lead $split_lead_3
  echo  3 18 60
  stab  stab $offbeat_minor+3 $offbeat_major-4

pattern stretch_4 : stretch_2
  lead  lead $split_lead_4
  echo  3 18 60
  stab  stab $offbeat_major+3 $offbeat_major-2

pattern stretch_5 : stretch_3
  lead  lead $split_lead_1
  kick  K---K---K---K---K---K---K-K-K---

pattern stretch_6 : stretch_4
  lead  lead $split_lead_2
  kick  K---K---K---K---K---K---K-K-K---

pattern stretch_fill : stretch_6
  kick  K---K---K---K---K---K---K-K-KKKK
  snare ----S-------S-s-SSSSSSSSSSSSSSSS
  perc  ------------------------L-M-T-TT
  hat   HhHhHhHOHhHhHhHOR---------------
  lead  lead $split_lead_2
  bass  bass $split_bass_16+3 $split_bass_16+5

# ---------------------------------------------------------------- bump

pattern bump_1
  hat   X-------------------------------
  pad   glass F3:16 A2m:16
  bass  sub  F1:16 A1:16
  lead  bell $bump_bell_1
  echo  4 22 60

pattern bump_2 : bump_1
  hat   --------------------------------
  pad   glass Bb2:16 C3:16
  bass  sub  Bb1:16 C2:16
  lead  bell $bump_bell_2

pattern bump_3
  kick  K---------------K---------------
  hat   ----h-------h-------h-------h---
  pad   glass F3:16 A2m:16
  bass  sub  $bump_bass $bump_bass+4
  lead  bell $bump_bell_3
  echo  4 22 60

pattern bump_4 : bump_3
  pad   glass Bb2:16 C3:16
  bass  sub  $bump_bass+5 $bump_bass+7
  lead  bell $bump_bell_4

pattern bump_long_1 48 : bump_3          # the waves settle at row 33 of the second
  kick  K---------------
  hat   ----h-------h---
  pad   glass F3:16 A2m:16 Bb2:16
  bass  sub  $bump_bass $bump_bass+4 $bump_bass+5
  lead  bell $bump_bell_1 A5:16
  arp   pluck -:32 F5:2 A5:2 C6:2 F6:2 C6:2 A5:2 F5:2 C5:2

pattern bump_long_2 48 : bump_3
  pad   glass C3:16 D3m:16 Bb2:16
  bass  sub  $bump_bass+7 $bump_bass+9 $bump_bass+5
  kick  K---------------
  hat   ----h-------h-------h-------h---|X---h-------h---
  perc  --------------------------------|B---------------
  lead  bell $bump_bell_4 C6:16

pattern bump_5
  kick  K-------K-------K-------K-----k-
  snare --------S---------------S-------
  hat   --h---h---h---h-
  pad   glass F3:16 A2m:16
  bass  sub  $bump_bass $bump_bass+4
  lead  lead $bump_lead_1
  echo  4 18 60
  arp   pluck $arp_major-7 $arp_minor

pattern bump_6 : bump_5
  pad   glass Bb2:16 C3:16
  bass  sub  $bump_bass+5 $bump_bass+7
  lead  lead $bump_lead_2
  arp   pluck $arp_major-2 $arp_major

pattern bump_7 : bump_5
  hat   --h-hhh---h-hhhO
  lead  bell $bump_bell_3

pattern bump_8 : bump_6
  hat   --h-hhh---h-hhhO
  lead  bell $bump_bell_4

pattern bump_fill : bump_8
  kick  K-------K-------K---K---K-K-KKKK
  snare --------S-------S-S-S-SSSSSSSSSS
  perc  R-------------------------L-M-TT
  lead  lead $bump_lead_2

# ---------------------------------------------------------------- stars

pattern star_1
  tempo 0:132
  kick  K---K---K---K---
  hat   --O---O---O---O-
  bass  bass $star_bass $star_bass-4
  arp   pluck $star_arp $star_arp_major
  perc  X-------------------------------

pattern star_2 : star_1
  bass  bass $star_bass+3 $star_bass-2
  arp   pluck $star_arp_major+7 $star_arp_major+2
  perc  -
  tempo -

pattern star_3
  kick  K---K---K---K---
  snare ----C-------C---
  hat   hhOhhhOhhhOhhhOh
  pad   pad  E3m:16 C3:16
  bass  bass $star_bass $star_bass-4
  arp   pluck $star_arp $star_arp_major
  lead  lead $star_lead_1
  echo  3 18 60

pattern star_4 : star_3
  pad   pad  G2:16 D3:16
  bass  bass $star_bass+3 $star_bass-2
  arp   pluck $star_arp_major+7 $star_arp_major+2
  lead  lead $star_lead_2

pattern star_5 : star_3
  lead  lead $star_lead_3
  stab  stab $offbeat_minor+7 $offbeat_major

pattern star_6 : star_4
  lead  lead $star_lead_4
  stab  stab $offbeat_major+7 $offbeat_major+2

pattern star_fill : star_6
  kick  K---K---K---K---K---K---K-K-KKKK
  snare ----C-------C---S-S-S-S-SSSSSSSS
  perc  ------------------------L-M-T-TT
  hat   hhOhhhOhhhOhhhOhR---------------
  tempo 24:128 28:125

# ---------------------------------------------------------------- credits

pattern heading
  kick  K-----K---K-----K-----K---------
  snare ----C-------C-------C-------C-C-
  hat   X-H-H-H-H-H-H-H-H-H-H-H-H-H-H-H-
  pad   pad  G2:16 E2m:16
  bass  bass $credit_bass $credit_bass-3
  stab  stab G3:2 -:14 E3m:2 -:14

pattern credit_1
  kick  K-----K---K-----K-----K---K-k---
  snare ----C-------C-------C-------C---
  hat   H-hHH-hOH-hHH-hO
  pad   pad  G2:16 E2m:16
  bass  bass $credit_bass $credit_bass-3
  stab  stab $credit_stab $credit_stab_minor
  lead  lead $credit_lead_1
  echo  3 18 60

pattern credit_2 : credit_1
  pad   pad  C3:16 D3:16
  bass  bass $credit_bass+5 $credit_bass+7
  stab  stab $credit_stab+5 $credit_stab+7
  lead  lead $credit_lead_2

pattern credit_3 : credit_1
  lead  bell $credit_lead_1
  arp   pluck $arp_major-5 $arp_minor-5

pattern credit_4 : credit_2
  lead  bell $credit_lead_2
  arp   pluck $arp_major $arp_major+2

pattern credit_last : credit_2
  lead  lead $credit_lead_2
  snare ----C-------C-------C-S-SSSSSSSS
  perc  ------------------------L-M-T-TT
  hat   H-hHH-hOH-hHH-hOR---------------

# ---------------------------------------------------------------- closing

pattern close_1
  pad   pad  A2m:16 F2:16
  bass  sub  A1:16 F1:16
  lead  bell $title_theme
  echo  3 20 70
  hat   X-------------------------------

pattern close_2
  pad   pad  D3m:16 E2:16
  bass  sub  D2:16 E1:16
  lead  bell -:8 F5:4 E5:4 D5:8 B4:8
  echo  3 20 70
  tempo 16:118 24:110

pattern close_3
  tempo 0:104 16:96 24:88
  pad   pad  F2:16 E2:16
  bass  sub  F1:16 E1:16
  lead  lead D5:8 C5:8 B4:12~ ^:4
  echo  3 16 70
  perc  ------------------------L-M-T-T-

pattern close_end
  tempo 0:88
  perc  B-------------------------------
  hat   X-------------------------------
  pad   pad  A2m:24 ^:8
  bass  sub  A1:24 ^:8
  lead  bell A4:32
  echo  3 20 70

# ---------------------------------------------------------------- order

order
  intro shots title_fill                                              #   0 title
  earth_1 earth_2 earth_3 earth_4 earth_5                             #   3 earth
  earth_7 earth_8 earth_7                                             #   8
  ripple_1 ripple_2 ripple_1 ripple_fill                              #  11 ripple
  spiral_1 spiral_2                                                   #  15 spiral
  spiral_3 spiral_4 spiral_3 spiral_4                                 #  17
  spiral_5 spiral_6 spiral_7 spiral_8 spiral_5 spiral_6 spiral_7      #  21
  spiral_end                                                          #  28
  split_open split_1 split_2 split_3 split_4 split_3                  #  29 split
  split_long_1 split_long_2                                           #  35
  stretch_1 stretch_2 stretch_3 stretch_4 stretch_5 stretch_6         #  37 stretch
  stretch_3 stretch_4 stretch_5 stretch_6 stretch_5 stretch_6         #  43
  stretch_fill                                                        #  49
  bump_1 bump_2 bump_3 bump_long_1 bump_long_2 bump_3 bump_4          #  50 bump
  bump_5 bump_6 bump_5 bump_6                                         #  57
  bump_7 bump_8 bump_7 bump_8 bump_5 bump_6 bump_7 bump_8 bump_5      #  61
  bump_6 bump_fill                                                    #  70
  star_1 star_2 star_3 star_4 star_5 star_6                           #  72 stars
  star_3 star_4 star_5 star_6 star_3 star_4 star_5 star_fill          #  78
  heading credit_1 credit_2 credit_1 credit_2                         #  86 credits
  heading credit_3 credit_4 credit_3 credit_4 credit_3                #  91
  heading credit_1 credit_2 credit_last                               #  97
  close_1 close_2 close_3 close_end                                   # 101 closing
)";
