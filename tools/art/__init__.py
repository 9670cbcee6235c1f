"""Drawing code for tools/make_art.py: PNG writing, shapes, the character pose model and the
painters for every sheet of the game (standard library only)."""
