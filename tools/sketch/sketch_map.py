#!/usr/bin/env python3
"""Turns a level sketch (a text drawing of the terrain and its objects) into a Tiled map.

A level's first drafts are quicker to shape as text than by painting tiles: every solid cell
gets the edge, corner or column piece its neighbours call for, the way Tiled's terrain brush
would. The map written is an ordinary Tiled map; docs/levels.md tells the format.

Usage: sketch_map.py SKETCH OUT.tmj
"""
import json
import os
import re
import sys

WIDTH = 48
TILE = 40

# Ground pieces by which sides are open to the air: (top, left, right, bottom).
BLOCK_BY_OPEN_SIDES = {
    (False, False, False, False): "ground_fill",
    (True, False, False, False): "ground_top",
    (False, True, False, False): "ground_left",
    (False, False, True, False): "ground_right",
    (False, False, False, True): "ground_bottom",
    (True, True, False, False): "ground_top_left",
    (True, False, True, False): "ground_top_right",
    (True, False, False, True): "ledge_mid",
    (False, True, True, False): "column_mid",
    (False, True, False, True): "ground_bottom_left",
    (False, False, True, True): "ground_bottom_right",
    (True, True, True, False): "column_top",
    (True, True, False, True): "ledge_left",
    (True, False, True, True): "ledge_right",
    (False, True, True, True): "column_bottom",
    (True, True, True, True): "block_single",
}

# Cells every sketch knows; a legend may add others.
BUILT_IN = {
    "#": ("ground", None),
    "=": ("platform", None),
    "/": ("tile", "slope_up_right"),
    "\\": ("tile", "slope_up_left"),
    "M": ("tile", "metal_block"),
    "C": ("tile", "crate"),
    "I": ("tile", "ice_block"),
    " ": ("empty", None),
    ".": ("empty", None),
}

# Which sides of a cell's square a piece fills completely: a ground cell beside that side is
# closed there. Slopes fill their two straight sides.
SLOPE_FULL_SIDES = {
    "slope_up_right": {"right", "bottom"},
    "slope_up_left": {"left", "bottom"},
    "ceiling_slope_right": {"top", "right"},
    "ceiling_slope_left": {"top", "left"},
}


class SketchError(Exception):
    pass


def fail(path, line, message):
    raise SketchError(f"{path}:{line}: {message}")


def parse_value(text):
    if text in ("true", "false"):
        return text == "true"
    if re.fullmatch(r"-?\d+", text):
        return int(text)
    if re.fullmatch(r"-?\d+\.\d*|-?\d*\.\d+", text):
        return float(text)
    return text


def read_sketch(path):
    """Returns (settings, legend, objects, rows) of the sketch file."""
    settings, legend, objects, rows = {}, {}, [], []
    section = None
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    for number, raw in enumerate(lines, 1):
        line = raw.strip()
        if section != "map" and (not line or line.startswith(";")):
            continue
        if line in ("legend", "objects", "map"):
            section = line
            continue
        if section is None:
            key, _, value = line.partition(" ")
            settings[key] = value.strip()
        elif section == "legend":
            read_legend_line(path, number, line, legend)
        elif section == "objects":
            try:
                entry = json.loads(line)
            except json.JSONDecodeError as e:
                fail(path, number, f"an object line is not JSON: {e}")
            entry["_line"] = number
            objects.append(entry)
        elif line:
            if not (line.startswith("|") and line.endswith("|")):
                fail(path, number, "a map row is written between two '|'")
            row = line[1:-1]
            if len(row) != WIDTH:
                fail(path, number, f"a map row is {WIDTH} cells wide, this one {len(row)}")
            rows.append((number, row))
    if not rows:
        fail(path, len(lines), "the sketch has no map rows")
    return settings, legend, objects, rows


def read_legend_line(path, number, line, legend):
    parts = line.split()
    if len(parts) < 2 or len(parts[0]) != 1:
        fail(path, number, "a legend line is: CHAR KIND [NAME] [key=value ...]")
    char, kind = parts[0], parts[1]
    if kind not in ("object", "tile", "decor", "marker"):
        fail(path, number, f"unknown legend kind \"{kind}\" (object, tile, decor, marker)")
    name = parts[2] if kind != "marker" and len(parts) > 2 else None
    if kind != "marker" and not name:
        fail(path, number, f"a legend {kind} needs a name")
    options = {}
    for item in parts[3 if name else 2:]:
        key, sep, value = item.partition("=")
        if not sep:
            fail(path, number, f"\"{item}\" is not key=value")
        options[key] = parse_value(value)
    legend[char] = (kind, name, options, number)


class Grid:
    def __init__(self, rows):
        self.rows = [row for _, row in rows]
        self.height = len(self.rows)

    def cell(self, col, row):
        return self.rows[row][col]


def kind_of(char, legend):
    if char in legend:
        return legend[char][0], legend[char][1]
    return BUILT_IN.get(char, (None, None))


def closes_side(grid, legend, col, row, side):
    """Whether the neighbour on `side` covers that side of a ground cell (the map's own edges
    count as rock, so the outer walls run into the frame)."""
    dc, dr = {"top": (0, -1), "bottom": (0, 1), "left": (-1, 0), "right": (1, 0)}[side]
    c, r = col + dc, row + dr
    if c < 0 or c >= WIDTH or r < 0 or r >= grid.height:
        return True
    kind, name = kind_of(grid.cell(c, r), legend)
    if kind == "ground":
        return True
    if kind == "tile":
        facing = {"top": "bottom", "bottom": "top", "left": "right", "right": "left"}[side]
        return name not in SLOPE_FULL_SIDES or facing in SLOPE_FULL_SIDES[name]
    return False


def ground_piece(grid, legend, col, row):
    open_sides = tuple(not closes_side(grid, legend, col, row, s) for s in ("top", "left", "right", "bottom"))
    piece = BLOCK_BY_OPEN_SIDES[open_sides]
    if piece == "ground_fill":
        piece = inner_corner(grid, legend, col, row) or piece
    return piece


def inner_corner(grid, legend, col, row):
    """A filled cell whose diagonal neighbour is open air shows the corner of the hollow."""
    for dc, dr, name in ((-1, -1, "inner_top_left"), (1, -1, "inner_top_right"),
                         (-1, 1, "inner_bottom_left"), (1, 1, "inner_bottom_right")):
        c, r = col + dc, row + dr
        if 0 <= c < WIDTH and 0 <= r < grid.height and kind_of(grid.cell(c, r), legend)[0] != "ground":
            if kind_of(grid.cell(c, r), legend)[0] != "tile":
                return name
    return None


def platform_piece(grid, legend, col, row):
    def is_platform(c):
        return 0 <= c < WIDTH and kind_of(grid.cell(c, row), legend)[0] == "platform"
    left, right = is_platform(col - 1), is_platform(col + 1)
    if left and right:
        return "platform_mid"
    if right:
        return "platform_left"
    if left:
        return "platform_right"
    return "platform_single"


def tile_ids(tileset_path):
    with open(tileset_path, encoding="utf-8") as f:
        tileset = json.load(f)
    ids = {}
    for tile in tileset["tiles"]:
        for prop in tile.get("properties", []):
            if prop["name"] == "name":
                ids[prop["value"]] = tile["id"]
    return ids


def build_layers(path, grid, legend, ids):
    ground = [0] * (WIDTH * grid.height)
    decor = [0] * (WIDTH * grid.height)
    placed = []  # (char, col, row)
    markers = {}
    for row in range(grid.height):
        for col in range(WIDTH):
            char = grid.cell(col, row)
            kind, name = kind_of(char, legend)
            index = row * WIDTH + col
            if kind is None:
                fail(path, "map", f"row {row + 1}, column {col + 1}: \"{char}\" is not in the legend")
            if kind == "ground":
                name = ground_piece(grid, legend, col, row)
            elif kind == "platform":
                name = platform_piece(grid, legend, col, row)
            if kind in ("ground", "platform", "tile", "decor"):
                if name not in ids:
                    fail(path, "map", f"row {row + 1}, column {col + 1}: the tileset has no tile \"{name}\"")
                (decor if kind == "decor" else ground)[index] = ids[name] + 1
            elif kind == "object":
                placed.append((char, col, row))
            elif kind == "marker":
                if char in markers:
                    fail(path, "map", f"the marker \"{char}\" stands twice (rows {markers[char][1] + 1} and {row + 1})")
                markers[char] = (col, row)
    return ground, decor, placed, markers


def property_entry(name, value):
    if isinstance(value, dict):
        (kind, inner), = value.items()
        return {"name": name, "type": kind if kind != "ref" else "object", "value": inner}
    if isinstance(value, bool):
        return {"name": name, "type": "bool", "value": value}
    if isinstance(value, int):
        return {"name": name, "type": "int", "value": value}
    if isinstance(value, float):
        return {"name": name, "type": "float", "value": value}
    if isinstance(value, (list, dict)):
        return {"name": name, "type": "string", "value": json.dumps(value)}
    return {"name": name, "type": "string", "value": value}


def map_object(object_id, name, type_name, at, rotation, props):
    col, row = at
    entry = {"height": 0, "id": object_id, "name": name, "point": True, "rotation": rotation,
             "type": type_name, "visible": True, "width": 0,
             "x": round((col + 0.5) * TILE, 2), "y": round((row + 0.5) * TILE, 2)}
    if props:
        entry["properties"] = props
    return entry


def build_objects(path, legend, placed, markers, objects):
    """Grid objects first (top to bottom, left to right), then the listed ones in their order;
    references by name resolve to ids once all are numbered."""
    out, ids_by_name, pending = [], {}, []
    next_id = 1

    def add(name, type_name, at, rotation, props, line):
        nonlocal next_id
        entry = map_object(next_id, name, type_name, at, rotation, [])
        # a name given twice cannot be referred to: it maps to None
        ids_by_name[name] = None if name in ids_by_name else next_id
        pending.append((entry, props, line))
        out.append(entry)
        next_id += 1

    for char, col, row in placed:
        _, type_name, options, line = legend[char]
        options = dict(options)
        dx, dy = options.pop("dx", 0), options.pop("dy", 0)
        rotation = options.pop("rotation", 0)
        name = options.pop("name", os.path.basename(type_name))
        add(name, type_name, (col + dx, row + dy), rotation, options, line)
    for entry in objects:
        line = entry["_line"]
        at = entry.get("at")
        if isinstance(at, str):
            if at not in markers:
                fail(path, line, f"no marker \"{at}\" in the map")
            at = markers[at]
        if not (isinstance(at, list) and len(at) == 2) and not isinstance(at, tuple):
            fail(path, line, "\"at\" is a marker or [column, row]")
        at = (at[0] + entry.get("dx", 0), at[1] + entry.get("dy", 0))
        props = dict(entry.get("props", {}))
        if "parent" in entry:
            props["parent"] = {"ref": entry["parent"]}
        add(entry.get("name", ""), entry.get("type", ""), at, entry.get("rotation", 0), props, line)
    for entry, props, line in pending:
        resolved = []
        for key, value in props.items():
            if isinstance(value, dict) and "ref" in value:
                if ids_by_name.get(value["ref"]) is None:
                    fail(path, line, f"property \"{key}\" names no single object \"{value['ref']}\"")
                value = {"ref": ids_by_name[value["ref"]]}
            elif isinstance(value, list):
                value = [reference_in_list(path, line, v, ids_by_name) for v in value]
            resolved.append(property_entry(key, value))
        if resolved:
            entry["properties"] = resolved
    return out, next_id


def reference_in_list(path, line, value, ids_by_name):
    """In a list property "@NAME" is the object so named, written as Tiled's "@ID"."""
    if not (isinstance(value, str) and value.startswith("@")):
        return value
    if ids_by_name.get(value[1:]) is None:
        fail(path, line, f"the list names no single object \"{value[1:]}\"")
    return f"@{ids_by_name[value[1:]]}"


def tile_layer(layer_id, name, data, height, properties=None):
    layer = {"data": data, "height": height, "id": layer_id, "name": name, "opacity": 1,
             "type": "tilelayer", "visible": True, "width": WIDTH, "x": 0, "y": 0}
    if properties:
        layer["properties"] = properties
    return layer


def build_map(sketch_path, out_path):
    settings, legend, objects, rows = read_sketch(sketch_path)
    tileset_rel = settings.get("tileset", "tilesets/terrain.tsj")
    ids = tile_ids(os.path.join(os.path.dirname(os.path.abspath(out_path)), tileset_rel))
    grid = Grid(rows)
    ground, decor, placed, markers = build_layers(sketch_path, grid, legend, ids)
    map_objects, next_id = build_objects(sketch_path, legend, placed, markers, objects)
    layers = [tile_layer(1, "Ground", ground, grid.height),
              tile_layer(2, "Decor", decor, grid.height, [{"name": "collision", "type": "bool", "value": False}]),
              {"draworder": "index", "id": 3, "name": "Objects", "objects": map_objects, "opacity": 1,
               "type": "objectgroup", "visible": True, "x": 0, "y": 0}]
    return {"compressionlevel": -1, "height": grid.height, "infinite": False, "layers": layers,
            "nextlayerid": 4, "nextobjectid": next_id, "orientation": "orthogonal",
            "renderorder": "right-down", "tiledversion": "1.8.2", "tileheight": TILE,
            "tilesets": [{"firstgid": 1, "source": tileset_rel}], "tilewidth": TILE, "type": "map",
            "version": "1.8", "width": WIDTH}


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    try:
        tiled_map = build_map(argv[1], argv[2])
    except (SketchError, OSError) as e:
        print(f"sketch_map: {e}", file=sys.stderr)
        return 1
    with open(argv[2], "w", encoding="utf-8") as f:
        json.dump(tiled_map, f, indent=1)
        f.write("\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
