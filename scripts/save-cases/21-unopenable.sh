# A save that is there but cannot be opened (mode 000, or another user's) is
# reported with the reason and held: nothing is written over it, and the next
# start that can open it reads it whole. The game runs as "nobody" here, since
# root opens any file. Last, a mode-000 save that root does open and write
# back is left readable and writable by its owner.
if [ "$(id -u)" -ne 0 ] || ! id nobody >/dev/null 2>&1; then
  echo "save-test: $name: skipped (it runs the game as \"nobody\", which needs root)"
  return 0
fi
# 900 diamonds, a level-7 player, a total score.
printf 'Money={ 900, 0, 5, 0, 0, 0 }\n' >"$case_dir/settings.plain"
scramble narrow "$case_dir/settings.plain" "$saves/settings.txt"
printf '<UserPlayer>\n{\n   Id=1\n   Name=Ann\n   CurrentLevel=7\n   Money={ 0, 0, 0, 0, 0, 6 }\n}\nNextPlayerId=2\n' \
  >"$case_dir/players.plain"
scramble wide-from-utf8 "$case_dir/players.plain" "$saves/players.txt"
printf '{\n   "TotalScore" : 4321\n}\n' >"$case_dir/statistics.plain"
scramble narrow "$case_dir/statistics.plain" "$saves/statistics.txt"

# The run's folders open to "nobody"; the save folder is its own.
chmod 711 "$work"
chown -R nobody "$case_dir/xdg"
chmod 000 "$saves/settings.txt" "$saves/statistics.txt" # its own, mode 000
chown root "$saves/players.txt"                          # another user's
chmod 600 "$saves/players.txt"
mkdir "$case_dir/before"
cp -p "$saves"/*.txt "$case_dir/before/"
as_root_start_game() {
  (cd "$case_dir" && XDG_DATA_HOME="$case_dir/xdg" SDL_AUDIODRIVER=dummy DISPLAY="$display" \
    exec "$game" >>"$case_dir/stdout" 2>>"$case_dir/stderr") &
  game_pid=$!
}
start_game() {
  (cd "$case_dir" && XDG_DATA_HOME="$case_dir/xdg" SDL_AUDIODRIVER=dummy DISPLAY="$display" HOME="$case_dir" \
    exec setpriv --reuid=nobody --regid=nogroup --clear-groups "$game" >>"$case_dir/stdout" 2>>"$case_dir/stderr") &
  game_pid=$!
}
run_game_until "statistics.txt: cannot be opened"
[ "$game_status" -eq 0 ] || fail "the game ended with $game_status"
for save in settings.txt players.txt statistics.txt; do
  expect_stderr "$save: cannot be opened (Permission denied); the defaults are used, and nothing is written over it until the game starts again"
  cmp -s "$saves/$save" "$case_dir/before/$save" || fail "$save was written over"
  [ "$(stat -c '%a %U' "$saves/$save")" = "$(stat -c '%a %U' "$case_dir/before/$save")" ] ||
    fail "$save changed its mode or owner"
done
refuse_stderr "the file is empty"

# Opened again: read whole, the diamonds and the level as they were.
chown nobody "$saves"/*.txt
chmod 600 "$saves"/*.txt
mv "$case_dir/stderr" "$case_dir/stderr.1"
run_game 25
refuse_stderr "cannot be opened"
scramble narrow "$saves/settings.txt" - | grep -q "^Money={ 900," || fail "the diamonds were lost"
scramble wide-to-utf8 "$saves/players.txt" - | grep -q "CurrentLevel=7" || fail "the level-7 player was lost"
scramble narrow "$saves/statistics.txt" - | grep -q '"TotalScore" : 4321' || fail "the statistics were lost"

# Root opens a mode-000 save: its write-back gives the owner read and write.
chmod 000 "$saves/settings.txt"
start_game() { as_root_start_game; }
run_game 20
[ "$(stat -c %a "$saves/settings.txt")" = 600 ] || fail "the rewritten settings.txt has mode $(stat -c %a "$saves/settings.txt")"
chmod 700 "$work"
