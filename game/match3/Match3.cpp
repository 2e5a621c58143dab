// The board's sources live beside this file.
