// The game shell's sources live beside this file.
