"""Builders of the city scene (build index 2)."""
