#!/usr/bin/env bash
# Makes the game's sound effects and voice barks in content/sounds: mono, 22,050 Hz, 16-bit
# WAV. The files are committed, so this only needs running when a sound changes; it needs
# sox and espeak-ng (apt-get install sox espeak-ng). `sox -R` keeps the noise the same from
# run to run, so unchanged sounds come out byte for byte the same.
#
# Usage: tools/sounds/generate.sh [OUTPUT_DIR]
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/../../content/sounds}"
mkdir -p "$out"
for tool in sox espeak-ng; do
  if ! command -v "$tool" >/dev/null; then
    echo "generate.sh: $tool is missing (apt-get install sox espeak-ng)" >&2
    exit 1
  fi
done
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

rate=22050
fmt=(-r "$rate" -c 1 -b 16 -e signed-integer)

# tone NAME SECONDS SYNTH... [-- EFFECTS...]: a synthesised layer in the temp folder.
tone() {
  local name="$1" len="$2"
  shift 2
  local synth=() effects=()
  while (($# > 0)) && [[ "$1" != -- ]]; do synth+=("$1"); shift; done
  (($# > 0)) && shift
  effects=(gain -8 "$@")
  sox -R -n "${fmt[@]}" "$tmp/$name.wav" synth "$len" "${synth[@]}" "${effects[@]}"
}
# mix OUT LAYER...: layers summed, then normalised to -1 dBFS so every effect sits at one level.
mix() {
  local target="$1"
  shift
  local inputs=()
  for layer in "$@"; do inputs+=("$tmp/$layer.wav"); done
  if ((${#inputs[@]} > 1)); then
    sox -R -m "${inputs[@]}" "${fmt[@]}" "$tmp/mixed.wav"
  else
    cp "${inputs[0]}" "$tmp/mixed.wav"
  fi
  sox -R "$tmp/mixed.wav" "${fmt[@]}" "$out/$target.wav" gain -n -1
}
# voice OUT VOICE TEXT [ESPEAK OPTIONS...]
voice() {
  local target="$1" lang="$2" text="$3"
  shift 3
  espeak-ng -v "$lang" "$@" -w "$tmp/voice.wav" "$text"
  sox -R "$tmp/voice.wav" "${fmt[@]}" "$out/$target.wav" gain -3 silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse gain -n -1
}

# Guns: a noise crack over a low thump, each gun longer and lower than the last.
tone crack 0.3 whitenoise -- lowpass 4500 fade l 0 0.3 0.29
tone thump 0.3 sine 140-50 -- fade l 0 0.3 0.29
mix pistol crack thump
tone crack 0.45 whitenoise -- lowpass 6000 fade l 0 0.45 0.44 overdrive 10
tone thump 0.45 sine 120-40 -- fade l 0 0.45 0.44
mix rifle crack thump
tone crack 0.7 pinknoise -- lowpass 3000 fade l 0 0.7 0.69 reverb 30
tone thump 0.7 sine 90-30 -- fade l 0 0.7 0.69
mix shotgun crack thump

tone body 0.15 brownnoise -- lowpass 900 fade l 0 0.15 0.14
tone knock 0.15 sine 90-60 -- fade l 0 0.15 0.14
mix punch body knock
tone slapnoise 0.12 whitenoise -- highpass 800 lowpass 5000 fade l 0 0.12 0.115
mix slap slapnoise

tone rumble 2.2 brownnoise -- lowpass 500 fade l 0 2.2 2.1 overdrive 15 reverb 50
tone blast 2.2 whitenoise -- lowpass 2500 fade l 0 2.2 2.18
mix explosion rumble blast

tone ping 0.3 sine 2600 sine 3900 -- remix 1,2 fade l 0 0.3 0.29
mix grenade_pin ping

# Reload: magazine out, a beat, magazine in.
tone click 0.04 whitenoise -- highpass 2000 fade l 0 0.04 0.035
sox -R "$tmp/click.wav" "$tmp/gap.wav" trim 0 0 pad 0 0.18
sox -R "$tmp/click.wav" "$tmp/gap.wav" "$tmp/click.wav" "$tmp/reloadraw.wav"
mix reload reloadraw

tone step 0.12 brownnoise -- lowpass 450 fade l 0 0.12 0.11
mix footstep step

# Loops are whole cycles of every tone in them (55 Hz and an 11 Hz throb in one second), so
# they join without a click.
tone motor 1 sawtooth 55 -- lowpass 700 tremolo 11 40
tone hum 1 sine 110 -- vol 0.4
mix car_engine_loop motor hum

tone hornraw 0.6 square 440 square 554 -- remix 1,2 lowpass 2500 fade q 0.01 0.6 0.05
mix car_horn hornraw

tone smash 1.2 whitenoise -- fade l 0 1.2 1.15 overdrive 20
tone dent 1.2 brownnoise -- lowpass 700 fade l 0 1.2 1.1
mix crash smash dent

tone shards 0.8 whitenoise -- highpass 4000 fade l 0 0.8 0.78
tone chime 0.8 sine 3100 sine 4700 sine 6200 -- remix 1,2,3 fade l 0 0.8 0.79
mix glass shards chime

tone coin1 0.12 sine 1900 -- fade l 0 0.12 0.11
tone coin2 0.35 sine 2500 sine 3300 -- remix 1,2 fade l 0 0.35 0.34
sox -R "$tmp/coin1.wav" "$tmp/coin2.wav" "$tmp/cashraw.wav"
mix cash cashraw

# Siren: a one-second wail up and one down, so the loop starts where it ends.
tone up 1 sine 650-1300
tone down 1 sine 1300-650
sox -R "$tmp/up.wav" "$tmp/down.wav" "$tmp/sirenraw.wav" lowpass 3000
mix police_siren_loop sirenraw

tone blipraw 0.03 sine 1200 -- fade l 0 0.03 0.025
mix menu_click blipraw
tone tickraw 0.015 square 2400 -- fade l 0 0.015 0.012
mix tick tickraw
tone beep 0.12 sine 1500 -- fade q 0.005 0.12 0.04
mix blip beep
tone dunraw 0.4 sine 520-260 -- fade l 0 0.4 0.38
mix dun dunraw
tone air 0.35 pinknoise -- bandpass 1200 800 fade h 0.15 0.35 0.2
mix woosh air
tone whoosh 0.3 pinknoise -- bandpass 700 500 fade h 0.05 0.3 0.25
mix throw whoosh
tone shut 0.1 whitenoise -- highpass 1500 fade l 0 0.1 0.09
mix shutter shut
tone creak 0.6 sawtooth 180-140 -- lowpass 1200 tremolo 23 60 fade q 0.02 0.6 0.2
mix door creak
tone roar 1.3 brownnoise -- lowpass 1500 fade q 0.05 1.3 1.0
tone hiss 1.3 whitenoise -- highpass 3000 fade l 0 1.3 1.2
mix rocket_launch roar hiss
tone sting 1.4 sawtooth 220-110 sawtooth 277-138 -- remix 1,2 lowpass 1500 fade l 0 1.4 1.3
mix wasted sting

# Loading music: four bars of plucked chords over a bass, 0.5 s a note (exactly 11,025
# samples), eight notes, so the loop lands on the beat.
notes=(C4 E4 G4 E4 A3 C4 E4 C4 F3 A3 C4 A3 G3 B3 D4 B3)
bass=(C2 A1 F1 G1)
parts=()
for i in "${!notes[@]}"; do
  sox -R -n "${fmt[@]}" "$tmp/n$i.wav" synth 0.25 pluck "${notes[$i]}" fade l 0 0.25 0.2
  parts+=("$tmp/n$i.wav")
done
sox -R "${parts[@]}" "$tmp/melody.wav"
parts=()
for i in "${!bass[@]}"; do
  sox -R -n "${fmt[@]}" "$tmp/b$i.wav" synth 1 triangle "${bass[$i]}" fade q 0.02 1 0.1 vol 0.6
  parts+=("$tmp/b$i.wav")
done
sox -R "${parts[@]}" "$tmp/bassline.wav"
mix loading_music_loop melody bassline

# Music props: three short plucked phrases, one picked at random each time a prop is shot,
# left to ring out over a tail of reverb.
phrase() {
  local target="$1" len="$2"
  shift 2
  local parts=() i=0
  for note in "$@"; do
    sox -R -n "${fmt[@]}" "$tmp/p$i.wav" synth "$len" pluck "$note" fade l 0 "$len" 0.04
    parts+=("$tmp/p$i.wav")
    i=$((i + 1))
  done
  sox -R "${parts[@]}" "$tmp/phrase.wav" pad 0 0.6 reverb 40
  mix "$target" phrase
}
phrase music_jingle 0.18 C5 E5 G5 C6 G5 E5 C5 G4 C5
phrase music_waltz 0.25 G4 B4 D5 B4 A4 C5 E5 C5 G4 D5 G5
phrase music_blues 0.2 A3 C4 D4 Eb4 E4 G4 A4 G4 E4 A3

# The light switch: a short snap.
tone snap 0.05 whitenoise -- highpass 1200 lowpass 6000 fade l 0 0.05 0.045
tone knockback 0.05 sine 700-300 -- fade l 0 0.05 0.045
mix light_switch snap knockback

voice scream en-us "aaaaaaaah" -p 99 -s 90
voice bark_stop cmn "站住！"
voice bark_police cmn "警察！不许动！"
voice bark_help cmn "救命啊！"
voice bark_hi cmn "你好！"
voice bark_ouch cmn "哎哟！"
voice bark_shock cmn "啊？"

du -ch "$out"/*.wav | tail -1
