# A folder where a save belongs: each is named with the reason, the game
# plays on the defaults, and the folders stay as they are (nothing is
# written in their place, nothing fails in silence).
for save in settings.txt players.txt statistics.txt; do
  mkdir "$saves/$save"
done
run_game_until "statistics.txt: cannot be opened"
[ "$game_status" -eq 0 ] || fail "the game ended with $game_status"
for save in settings.txt players.txt statistics.txt; do
  expect_stderr "$save: cannot be opened (Is a directory); the defaults are used, and nothing is written over it until the game starts again"
  [ -d "$saves/$save" ] || fail "the folder $save was replaced"
done
refuse_stderr "Cannot write"
