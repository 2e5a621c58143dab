// The runtime's sources live beside this file.
