"""Assembling character sheets: one 64 x 64 cell per pose on the shared grid."""

from art import pose as poses
from art.surface import Surface

SHEET_W = poses.CELL * poses.COLUMNS
SHEET_H = poses.CELL * poses.ROWS


def render_cells(draw, cells, body_depths=None):
    """Draws `draw(surface, pose)` into each cell. Returns (sheet Surface, {(row, col): zbuf})."""
    sheet = Surface(SHEET_W, SHEET_H)
    depths = {}
    for row, col, pose in cells:
        body_z = body_depths.get((row, col)) if body_depths else None
        cell = Surface(poses.CELL, poses.CELL, space="body", depth=True, body_z=body_z)
        draw(cell, pose)
        sheet.paste(cell, col * poses.CELL, row * poses.CELL)
        depths[(row, col)] = cell.zbuf
    return sheet, depths
