# A save folder with a sub-folder of older copies of the saves (a backup the
# player made): the saves are the folder's own files, so a run keeps the
# player's progress, and the copies are neither read nor written.

# Runs the game until start-up has written settings.txt (newer than the
# marker), at most a minute on a busy machine, then a few seconds more.
run_until_settings_written() {
  touch "$case_dir/marker"
  sleep 1
  start_game
  for _ in $(seq 60); do
    [ "$saves/settings.txt" -nt "$case_dir/marker" ] && break
    sleep 1
  done
  sleep 5
  stop_game "$game_pid"
}

run_until_settings_written
[ -s "$saves/settings.txt" ] || { fail "no settings.txt after a first start"; return; }

# The player's progress: 900 diamonds, five forest levels won, level 7.
plain="$case_dir/settings.plain"
scramble narrow "$saves/settings.txt" "$plain"
sed -i -e 's/^Money={ [0-9]*,/Money={ 900,/' \
  -e '0,/ProgressMain=/s/ProgressMain={[^}]*}/ProgressMain={ 2, 2, 2, 2, 2, 1 }/' "$plain"
grep -q '^Money={ 900,' "$plain" || fail "the case could not set the diamonds"
scramble narrow "$plain" "$saves/settings.txt"
printf '<UserPlayer>\n{\n   Id=1\n   Name=Ann\n   CurrentLevel=7\n   Money={ 900, 0, 5, 0, 0, 0 }\n   Buildings={ mill, 1, well, 1, bakery, 0, lighthouse, 0, scenery, 0 }\n}\nNextPlayerId=2\n' |
  scramble wide-from-utf8 - "$saves/players.txt"

# The snapshot: the saves of long ago (level 2, no diamonds, one level won).
mkdir -p "$saves/snapshot"
sed -e 's/^Money={ [0-9]*,/Money={ 0,/' \
  -e '0,/ProgressMain=/s/ProgressMain={[^}]*}/ProgressMain={ 2, 1, 0, 0, 0, 0 }/' "$plain" |
  scramble narrow - "$saves/snapshot/settings.txt"
printf '<UserPlayer>\n{\n   Id=1\n   Name=Ann\n   CurrentLevel=2\n   Money={ 0, 0, 5, 0, 0, 0 }\n   Buildings={ mill, 0, well, 0, bakery, 0, lighthouse, 0, scenery, 0 }\n}\nNextPlayerId=2\n' |
  scramble wide-from-utf8 - "$saves/snapshot/players.txt"
(cd "$saves/snapshot" && sha256sum settings.txt players.txt >"$case_dir/snapshot.sums")
players_before="$(sha256sum <"$saves/players.txt")"

run_until_settings_written
[ "$saves/settings.txt" -nt "$case_dir/marker" ] || fail "start-up did not write settings.txt back"
after="$(scramble narrow "$saves/settings.txt" -)"
grep -q '^Money={ 900,' <<<"$after" || fail "the diamonds were lost: $(grep '^Money=' <<<"$after")"
grep -q 'ProgressMain={ 2, 2, 2, 2, 2, 1 }' <<<"$after" || fail "the level progress was lost"
[ "$(sha256sum <"$saves/players.txt")" = "$players_before" ] || fail "players.txt changed"
grep -q 'CurrentLevel=7' <(scramble wide-to-utf8 "$saves/players.txt" -) || fail "the player's level was lost"
(cd "$saves/snapshot" && sha256sum --quiet -c "$case_dir/snapshot.sums") || fail "the snapshot was changed"
[ "$(ls -A "$saves/snapshot" | wc -l)" -eq 2 ] || fail "files were added to the snapshot"
refuse_stderr "cannot"
refuse_stderr "Players:"
