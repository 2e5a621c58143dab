# A nearly full disk: a garbled settings.txt cannot be copied beside itself.
# Its bytes then exist only in the file, so it is held: the write-back does
# not replace it. The save folder is a small tmpfs (mounting it needs root).
if ! mount -t tmpfs -o size=1m tmpfs "$saves" 2>/dev/null; then
  echo "save-test: $name: skipped (mounting a small tmpfs needs root)"
  return 0
fi
trap 'umount "$saves"' EXIT
# A good head (900 diamonds, a pack's progress), then 100 kB garbled: little
# of it can be read, so the write-back would be small enough to fit.
{
  printf 'Sound=1\nMoney={ 900, 0, 5, 0, 0, 0 }\n'
  printf '<LevelPackProgress>\n{\n   Name=pack1\n   ProgressMain={ 4, 4, 4 }\n}\n'
  head -c 100000 /dev/zero | tr '\0' '\001'
  echo
} >"$case_dir/settings.plain"
scramble narrow "$case_dir/settings.plain" "$saves/settings.txt"
cp "$saves/settings.txt" "$case_dir/settings.before"
# 16 kB left: room for the small new saves, none for a copy.
free=$(df --output=avail -B1 "$saves" | tail -1)
fallocate -l $((free - 16384)) "$saves/filler"
run_game_until "settings.txt: cannot be read in full"
[ "$game_status" -eq 0 ] || fail "the game ended with $game_status"
expect_stderr "No space left on device"
expect_stderr "settings.txt: cannot be read in full (line 8 holds the control character"
expect_stderr "and no copy could be kept; what could be read is used, and nothing is written over it until the game starts again"
cmp -s "$saves/settings.txt" "$case_dir/settings.before" || fail "settings.txt was written over"
