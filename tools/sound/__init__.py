"""Sound synthesis helpers for tools/make_sounds.py (standard library only)."""
