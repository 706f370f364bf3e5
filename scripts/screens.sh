#!/usr/bin/env bash
# Takes the match pictures of docs/screens/hud_*.png from played matches: each one is a seeded
# run of the game in a real window on a virtual X display (Xvfb), the player's darts thrown by a
# script in scripts/screens/, the picture taken a set time after the event that starts what it
# shows.
#
#   scripts/screens.sh [BUILD_DIR] [-o OUT_DIR] [-e EVENTS_DIR] [-f FRAME_TIME] [NAME...]
#
# BUILD_DIR holds the game (default build/), OUT_DIR receives the pictures (default
# docs/screens/), EVENTS_DIR, when given, keeps each run's event stream as NAME.jsonl.
# FRAME_TIME is the game time of a frame (default 1/60 s); a longer one draws fewer frames,
# for a quick check where the picture itself matters less. NAMEs (hud_ton80, ...) take only
# those pictures. The runs go side by side. Exit code 0 when every picture was written, 1 when
# one was not, 2 for bad arguments, 77 when no virtual display or GL window can be made.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)

build="$root/build"
out="$root/docs/screens"
events=""
frame=""
names=()
while [ $# -gt 0 ]; do
    case "$1" in
        -o) out="${2:?-o needs a folder}"; shift 2 ;;
        -e) events="${2:?-e needs a folder}"; shift 2 ;;
        -f) frame="${2:?-f needs seconds}"; shift 2 ;;
        -h | --help) sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        -*) echo "screens.sh: unknown option $1" >&2; exit 2 ;;
        *)
            if [ -d "$1" ]; then build="$1"; else names+=("$1"); fi
            shift ;;
    esac
done
darts="$build/darts"
[ -x "$darts" ] || { echo "screens.sh: no game at $darts (build it first)" >&2; exit 2; }

# One virtual display of our own for all the runs (xvfb-run would need xauth as well). The server
# picks a free number and names it once it takes clients (-displayfd), and does not reset when
# its last client leaves (-noreset), which would drop a run whose handshake meets the reset.
command -v Xvfb >/dev/null || { echo "screens.sh: Xvfb is not installed" >&2; exit 77; }
tmp=$(mktemp -d)
xvfb=""
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$tmp"' EXIT
Xvfb -displayfd 3 -noreset -screen 0 1280x720x24 -nolisten tcp 3>"$tmp/display" \
    >"$tmp/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 200); do
    [ -s "$tmp/display" ] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.05
done
num=$(head -1 "$tmp/display" 2>/dev/null)
if [ -z "$num" ]; then
    echo "screens.sh: Xvfb did not start:" >&2
    cat "$tmp/xvfb.log" >&2
    exit 77
fi
export DISPLAY=":$num"
export SDL_VIDEODRIVER=x11
unset WAYLAND_DISPLAY

# Picture, script (a name in scripts/screens/, or a path from the top of the tree), scene,
# seed, language, the event it is taken after, how long after it (game seconds), and the run's
# longest game time when it needs more than 400 s. Banners and windows fall in for a second, so their pictures wait that long;
# the stamp and the award grow in a quarter to a third of a second.
pictures=(
    # A zero-one turn in its second round, two darts left, the stamps of the last dart gone.
    "hud_zeroone_turn|zeroone_turn|ZeroOne1|1|ja|dart side=player before=244|3"
    # The Black Jack round-result window, at rest after its fall.
    "hud_bj_window|bj_window|BlackJack1_21|1|en|effect name=StartBlackJackWindow|1.2"
    # Three trebles 20.
    "hud_ton80|ton80|ZeroOne1|1|en|effect name=StartTon80Animation|0.6"
    # A treble 20 as the first Black Jack dart: 60 is past 21.
    "hud_bust|bust|BlackJack1_21|1|ja|effect name=StartBustAnimation|0.7"
    # The opponent's opening words, in both languages.
    "hud_message_jp|message|ZeroOne1|1|ja|effect name=StarttBeginingEnemyMessageWindowAnimation|1.2"
    "hud_message_en|message|ZeroOne1|1|en|effect name=StarttBeginingEnemyMessageWindowAnimation|1.2"
    # The player's win at the end of a whole zero-one match.
    "hud_win|win|ZeroOne1|3|en|effect name=StartWinAnimation|0.8"
    # The opponent's treble 17 in its first turn of that match, stamp and score in its colour.
    "hud_triple|win|ZeroOne1|3|ja|dart side=enemy tag=TripleScore17|0.6"
    # The title and the menu screens, in both languages (the options after both sliders moved).
    "title_en|menu_title|Title|1|en|ui screen=titleTutorial what=close|1.0"
    "menu_class_en|menu_class|Title|1|en|scene name=StageSelect|1.3"
    "menu_zeroone_en|menu_zeroone_played|Title|1|en|ui screen=zeroOneSelect what=open|0.5"
    "menu_blackjack_en|menu_blackjack|Title|1|en|ui screen=blackJackSelect what=open|0.5"
    "menu_gamestart_en|menu_gamestart|Title|1|en|ui screen=gameStart what=open|0.5"
    "menu_options_en|menu_options|Title|1|en|ui screen=options what=open|0.6"
    "title_jp|menu_title|Title|1|ja|ui screen=titleTutorial what=close|1.0"
    "menu_class_jp|menu_class|Title|1|ja|scene name=StageSelect|1.3"
    "menu_zeroone_jp|menu_zeroone_played|Title|1|ja|ui screen=zeroOneSelect what=open|0.5"
    "menu_blackjack_jp|menu_blackjack|Title|1|ja|ui screen=blackJackSelect what=open|0.5"
    "menu_gamestart_jp|menu_gamestart|Title|1|ja|ui screen=gameStart what=open|0.5"
    "menu_options_jp|menu_options|Title|1|ja|ui screen=options what=open|0.6"
    # The tutorial's doubles page, its prompt back once the page takes a tap.
    "tutorial_board_en|tutorial_board|tutorial|1|en|tutorial what=blink area=double|2.3"
    "tutorial_board_jp|tutorial_board|tutorial|1|ja|tutorial what=blink area=double|2.3"
    # The drag demonstration a second into its first swing.
    "tutorial_drag_en|tutorial_drag|tutorial|1|en|tutorial what=demo|1.0"
    "tutorial_drag_jp|tutorial_drag|tutorial|1|ja|tutorial what=demo|1.0"
    # The first page of each side's rules in its own scene, with its prompt.
    "rules_zeroone_en|rule_pages|ZeroOneTutorial|1|en|touch what=ready|0.3"
    "rules_zeroone_jp|rule_pages|ZeroOneTutorial|1|ja|touch what=ready|0.3"
    "rules_blackjack_en|rule_pages|BlackJackTutorial|1|en|touch what=ready|0.3"
    "rules_blackjack_jp|rule_pages|BlackJackTutorial|1|ja|touch what=ready|0.3"
    # The pause menu and its two confirmations, taken the frame they open (paused, game
    # time stands still).
    "pause_menu_en|pause|ZeroOne1|1|en|ui screen=PauseMenu what=open|0"
    "pause_menu_jp|pause|ZeroOne1|1|ja|ui screen=PauseMenu what=open|0"
    "pause_retry_en|pause_retry|ZeroOne1|1|en|ui screen=RetryWindow what=open|0"
    "pause_retry_jp|pause_retry|ZeroOne1|1|ja|ui screen=RetryWindow what=open|0"
    "pause_retire_en|pause_retire|ZeroOne1|1|en|ui screen=RetireWindow what=open|0"
    "pause_retire_jp|pause_retire|ZeroOne1|1|ja|ui screen=RetireWindow what=open|0"
    # The win result after a six-dart finish, and the lose window of a match thrown away (a
    # whole lost match is long: its pictures were taken with -f 0.05).
    "result_win_en|result_win|ZeroOne1|1|en|ui screen=ResultWin what=open|0.5"
    "result_win_jp|result_win|ZeroOne1|1|ja|ui screen=ResultWin what=open|0.5"
    "result_lose_en|lose|ZeroOne1|1|en|ui screen=ResultLose what=open|0.5"
    "result_lose_jp|lose|ZeroOne1|1|ja|ui screen=ResultLose what=open|0.5"
    # Five matches of both rule sets from the title: the figures page of the first Black Jack
    # win with its hit map, and the statistics screen once its aim advice is in (a long run:
    # taken with -f 0.05).
    "result_stats_en|tests/app/stats_matches.txt|Title|1|en|ui screen=matchStatistics what=open|0.3|1400"
    "result_stats_jp|tests/app/stats_matches.txt|Title|1|ja|ui screen=matchStatistics what=open|0.3|1400"
    "social_statistics_en|tests/app/stats_matches.txt|Title|1|en|statsAdvice|0.5|1400"
    "social_statistics_jp|tests/app/stats_matches.txt|Title|1|ja|statsAdvice|0.5|1400"
)

mkdir -p "$out" || exit 1
[ -n "$events" ] && { mkdir -p "$events" || exit 1; }

wanted() {
    [ ${#names[@]} = 0 ] && return 0
    local n
    for n in "${names[@]}"; do [ "$n" = "$1" ] && return 0; done
    return 1
}

# One run, in the background: its exit code goes to NAME.rc.
take() {
    local name="$1" script="$2" scene="$3" seed="$4" lang="$5" event="$6" delay="$7"
    local longest="${8:-400}" file="$root/scripts/screens/$2.txt"
    [[ "$script" == */* ]] && file="$root/$script"
    local extra=()
    [ -n "$frame" ] && extra=(--frame-time "$frame")
    # A fresh data folder per run, so no run depends on what an earlier one saved; the
    # rule pages count as seen, since these pictures are of the match itself.
    mkdir -p "$tmp/data-$name"
    printf 'darts-rule-pages 1\nstandard 1\nscoreattack 1\n' >"$tmp/data-$name/rulepages.dat"
    # A picture of a played game starts from the save of a first stage won, played headless.
    if [[ "$script" == *_played ]]; then
        "$darts" --headless --fast --scene Title --seed 1 --lang "$lang" \
            --script "$root/scripts/screens/played.txt" --data-dir "$tmp/data-$name" \
            --max-seconds 400 >"$tmp/$name.setup.out" 2>&1 ||
            { cat "$tmp/$name.setup.out" >"$tmp/$name.err"; echo 1 >"$tmp/$name.rc"; return; }
    fi
    "$darts" --scene "$scene" --seed "$seed" --lang "$lang" --fast "${extra[@]}" \
        --script "$file" --data-dir "$tmp/data-$name" \
        --events "$tmp/$name.jsonl" --max-seconds "$longest" \
        --screenshot "$tmp/$name.png" --screenshot-on "$event" --screenshot-delay "$delay" \
        --exit-after-screenshot >"$tmp/$name.out" 2>"$tmp/$name.err"
    echo $? >"$tmp/$name.rc"
}

started=()
runs=()
for row in "${pictures[@]}"; do
    IFS='|' read -r name script scene seed lang event delay longest <<<"$row"
    wanted "$name" || continue
    take "$name" "$script" "$scene" "$seed" "$lang" "$event" "$delay" "$longest" &
    runs+=($!)
    started+=("$name")
done
# The runs only: the display goes on until the end.
[ ${#runs[@]} -gt 0 ] && wait "${runs[@]}"

fails=0
no_gl=0
for name in "${started[@]}"; do
    rc=$(cat "$tmp/$name.rc")
    [ -n "$events" ] && cp "$tmp/$name.jsonl" "$events/$name.jsonl" 2>/dev/null
    if [ "$rc" = 0 ] && [ -s "$tmp/$name.png" ]; then
        mv "$tmp/$name.png" "$out/$name.png"
        echo "$out/$name.png"
    elif grep -q "no OpenGL" "$tmp/$name.err"; then  # the display is our own: it must answer
        no_gl=1
        grep -v '^ALSA' "$tmp/$name.err" | head -3 | sed "s/^/screens.sh: $name: /" >&2
    else
        echo "screens.sh: $name was not taken (exit $rc):" >&2
        grep -v '^ALSA' "$tmp/$name.err" | tail -5 | sed 's/^/  /' >&2
        fails=$((fails + 1))
    fi
done
for n in "${names[@]}"; do
    found=0
    for row in "${pictures[@]}"; do [ "${row%%|*}" = "$n" ] && found=1; done
    [ $found = 1 ] || { echo "screens.sh: no picture named $n" >&2; fails=$((fails + 1)); }
done
if [ $fails = 0 ] && [ $no_gl = 1 ]; then
    echo "screens.sh: no GL window on the virtual display" >&2
    exit 77
fi
[ $fails = 0 ] && [ ${#started[@]} -gt 0 ]
