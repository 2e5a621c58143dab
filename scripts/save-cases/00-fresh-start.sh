# A first start on an empty save folder writes the saves and reports nothing
# broken.
run_game 8
[ -s "$saves/settings.txt" ] || fail "no settings.txt after a first start"
refuse_stderr "cannot"
