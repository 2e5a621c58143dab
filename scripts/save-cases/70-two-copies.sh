# Two copies of the game on one save folder. The first holds the folder; the
# second says so (standard error and a box over its window) and stops before
# it writes anything there, so the first's saves stay the files the first
# wrote. Copies in the automatic test mode hold the player's saves: two of
# them run beside the first and both finish with their result files.
lock_message="another copy of the game is running on the save folder"

# Waits up to s seconds (a busy machine starts slowly) until the command holds.
wait_for() {
  local seconds=$1
  shift
  for _ in $(seq $((seconds * 5))); do "$@" && return 0; sleep 0.2; done
  return 1
}
said_lock() { grep -qF -- "$lock_message" "$case_dir/stderr" 2>/dev/null; }
# The box's window, by its caption (xwininfo, of the X utilities).
box_window() { DISPLAY="$display" xwininfo -root -tree 2>/dev/null | awk '/"The game is already running"/ { print $1; exit }'; }
has_box() { [ -n "$(box_window)" ]; }

start_game
first=$game_pid
wait_for 60 test -s "$saves/settings.txt" || fail "the first copy wrote no settings.txt"
sleep 2
# Inode, size and time of every save: a write, even of the same bytes,
# replaces the file and changes them.
saves_state() { (cd "$saves" && stat -c '%n %i %s %Y' -- * 2>/dev/null | sort); }
before="$(saves_state)"

start_game
second=$game_pid
wait_for 60 said_lock
expect_stderr "$lock_message"
# The player closes the box (with xdotool there to play the player); else
# the copy waiting on it is killed.
if command -v xdotool >/dev/null && command -v xwininfo >/dev/null && wait_for 20 has_box; then
  DISPLAY="$display" xdotool windowfocus --sync "$(box_window)" key Return 2>/dev/null
  second_gone() { ! kill -0 "$second" 2>/dev/null; }
  if ! wait_for 30 second_gone; then
    fail "the second copy did not stop once its box was closed"
    kill -KILL "$second" 2>/dev/null
  fi
  wait "$second" 2>/dev/null
  second_status=$?
  [ "$second_status" -eq 0 ] || fail "the second copy did not end cleanly ($second_status)"
else
  kill -KILL "$second" 2>/dev/null
  wait "$second" 2>/dev/null
fi
[ "$(saves_state)" = "$before" ] || fail "the second copy wrote into the first's save folder"

# Two copies in the test mode beside the first, on a data folder whose
# "autotests.desc" turns the mode on (the first read its data at its start).
data_source="$(readlink "$case_dir/data")"
rm "$case_dir/data"
mkdir "$case_dir/data"
for f in "$data_source"/*; do ln -s "$f" "$case_dir/data/"; done
rm -f "$case_dir/data/autotests.desc"
cat >"$case_dir/data/autotests.desc" <<'DESC'
Enabled = { 1 }
<AutoTest>
{
   Level = { 1, 0 }
   Runs = { 2 }
}
DESC
start_game
tester1=$game_pid
start_game
tester2=$game_pid
testers_done() { ! kill -0 "$tester1" 2>/dev/null && ! kill -0 "$tester2" 2>/dev/null; }
wait_for 180 testers_done
for pid in "$tester1" "$tester2"; do
  if kill -0 "$pid" 2>/dev/null; then
    fail "a copy in the test mode did not finish in 180 seconds"
    stop_game "$pid"
  else
    wait "$pid" 2>/dev/null || fail "a copy in the test mode did not end cleanly"
  fi
done
results=$(find "$saves" -maxdepth 1 -name 'autotest_001_*.txt' | wc -l)
[ "$results" -eq 2 ] || fail "$results result files of the two test copies, not 2"
[ "$(grep -cF -- "$lock_message" "$case_dir/stderr")" -le 1 ] ||
  fail "a copy in the test mode was turned away from the save folder"

kill -0 "$first" 2>/dev/null || fail "the first copy is gone"
stop_game "$first"
[ "$game_status" -eq 0 ] || fail "the first copy did not end cleanly ($game_status)"
