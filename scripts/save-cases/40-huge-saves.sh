# Saves far larger than any the game writes (sparse files) are refused before
# they are read: each is renamed aside unread, the game starts at once on the
# defaults (a save that changes is written anew) and ends on SIGTERM. "scores.txt", only read, is left where it is.
truncate -s 64G "$saves/players.txt"
truncate -s 256M "$saves/settings.txt"
truncate -s 1G "$saves/statistics.txt"
truncate -s 100M "$saves/scores.txt"
run_game_until "statistics.txt: 1073741824 bytes"
[ "$game_status" -eq 0 ] || fail "the game ended with $game_status"
expect_stderr "Frames drawn"
refuse_stderr "bad_alloc"
for pair in players.txt:68719476736 settings.txt:268435456 statistics.txt:1073741824; do
  file=${pair%%:*} size=${pair#*:}
  expect_stderr "$file: $size bytes, more than any save the game writes (at most 33554432 are read); set aside unread as \"$file.unreadable-"
  aside=$(ls "$saves/$file".unreadable-* 2>/dev/null | head -1)
  if [ -z "$aside" ]; then
    fail "$file was not set aside"
    continue
  fi
  [ "$(stat -c %s "$aside")" = "$size" ] || fail "$aside is not the whole file"
  [ "$(du -k "$aside" | cut -f1)" -lt 64 ] || fail "$aside is no longer sparse (copied?)"
  [ ! -e "$saves/$file" ] || [ "$(stat -c %s "$saves/$file")" -lt 65536 ] || fail "$file is not a fresh save"
done
expect_stderr 'Scores: "scores.txt" has 104857600 bytes, more than the game reads (at most 33554432); no best scores'
[ "$(stat -c %s "$saves/scores.txt")" = 104857600 ] || fail "scores.txt was changed"
