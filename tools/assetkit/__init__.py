"""Turns the sources in assets/ into the game's package; see docs/content.md."""
