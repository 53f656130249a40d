#!/usr/bin/env python3
"""Writes the tile map test data: a tiny tileset, the sample map in the shape Tiled 1.8
saves it, and the same map in each other way a save can hold it, and a map of the hierarchies
levels are made of (roads, teleports, switches, star spawners). Every map except the 1.9 and
1.10 ones is passed through Tiled itself (when installed) so that the files are Tiled's own.

Run from anywhere: python3 tests/data/tilemap/make_samples.py
"""
import base64
import copy
import gzip
import json
import os
import shutil
import struct
import subprocess
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
LEVELS = os.path.join(HERE, "levels")
T = 16
FLIP_H, FLIP_V, FLIP_D = 0x80000000, 0x40000000, 0x20000000


def png(path, width, height, pixel):
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    head = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def tileset():
    colours = [(200, 120, 60, 255), (60, 160, 60, 255), (240, 220, 80, 255), (80, 120, 220, 255)]
    png(os.path.join(HERE, "tilesets", "blocks.png"), 2 * T, 2 * T,
        lambda x, y: colours[(y // T) * 2 + x // T])
    def rect(x, y, w, h):
        return {"id": 1, "name": "", "type": "", "x": x, "y": y, "width": w, "height": h, "rotation": 0,
                "visible": True}
    def group(obj):
        return {"draworder": "index", "id": 2, "name": "", "objects": [obj], "opacity": 1,
                "type": "objectgroup", "visible": True, "x": 0, "y": 0}
    slope = dict(rect(0, 0, 0, 0), polygon=[{"x": 0, "y": 16}, {"x": 16, "y": 0}, {"x": 16, "y": 16}])
    return {"columns": 2, "image": "blocks.png", "imageheight": 2 * T, "imagewidth": 2 * T, "margin": 0,
            "name": "blocks", "spacing": 0, "tilecount": 4, "tiledversion": "1.8.2", "tileheight": T,
            "tilewidth": T, "type": "tileset", "version": "1.8",
            "tiles": [{"id": 0, "objectgroup": group(rect(0, 0, 16, 16))},
                      {"id": 1, "objectgroup": group(slope)},
                      {"id": 3, "objectgroup": group(rect(0, 0, 16, 8))}]}


def prop(name, kind, value):
    return {"name": name, "type": kind, "value": value}


def obj(id, kind="", name="", x=0, y=0, w=0, h=0, props=None, **extra):
    o = {"id": id, "name": name, "type": kind, "x": x, "y": y, "width": w, "height": h, "rotation": 0,
         "visible": True}
    if props:
        o["properties"] = props
    o.update(extra)
    return o


def tile_layer(id, name, cells, props=None, **extra):
    data = [0] * (8 * 6)
    for (col, row), gid in cells.items():
        data[row * 8 + col] = gid
    layer = {"id": id, "name": name, "type": "tilelayer", "x": 0, "y": 0, "width": 8, "height": 6,
             "opacity": 1, "visible": True, "data": data}
    if props:
        layer["properties"] = props
    layer.update(extra)
    return layer


def object_layer(id, name, objects, props=None, **extra):
    layer = {"id": id, "name": name, "type": "objectgroup", "draworder": "index", "x": 0, "y": 0,
             "opacity": 1, "visible": True, "objects": objects}
    if props:
        layer["properties"] = props
    layer.update(extra)
    return layer


def sample():
    box = "Prefabs/Test/Box"
    ground = {(c, 5): 1 for c in range(8)}
    ground.update({(0, 4): 1, (7, 4): 1, (3, 2): 2, (5, 2): 2 | FLIP_H, (6, 0): 4 | FLIP_V, (0, 0): 3 | FLIP_D})
    props = object_layer(4, "Props", [
        obj(1, box, "BoxA", 32, 48, point=True, props=[
            prop("Probe.speed", "float", 2.5), prop("Probe.count", "int", 3), prop("Probe.flag", "bool", True),
            prop("Probe.label", "string", "hello"), prop("Probe.tint", "color", "#80ff0000"),
            prop("Probe.points", "string", "[[1, 2], [3, 4]]"), prop("Probe.mood", "string", "ANGRY"),
            prop("Probe.target", "object", 2), prop("Probe.partner", "object", 2),
            prop("Probe.spawn", "file", "../resources/Prefabs/Test/Box.json"),
            prop("Art/Probe.count", "int", 7), prop("tag", "string", "Player"), prop("layer", "string", "Element")]),
        obj(2, box, "BoxB", 64, 16, 32, 16),
        obj(3, "", "point", 80, 80, point=True, props=[prop("parent", "object", 2)]),
        obj(4, box, "Flipped", 96, 96, 16, 16, gid=4 | FLIP_H),
    ])
    road = object_layer(6, "Road", [
        obj(7, "Prefabs/Test/Waypoint", "First", 16, 16, point=True),
        obj(5, "Prefabs/Test/Waypoint", "Second", 48, 16, point=True),
        obj(6, "Prefabs/Test/Waypoint", "Third", 80, 16, point=True),
    ], props=[prop("template", "string", "Prefabs/Test/Road"), prop("Probe.flag", "bool", True)])
    walls = object_layer(7, "Walls", [
        obj(8, "", "", 0, 0, 16, 32), obj(9, "", "", 16, 0, 16, 32),
        obj(10, "", "", 32, 0, polyline=[{"x": 0, "y": 0}, {"x": 16, "y": 8}, {"x": 32, "y": 0}]),
        obj(11, "", "", 112, 0, 16, 16, props=[prop("solid", "bool", True)]),
    ], props=[prop("collision", "bool", True), prop("layer", "string", "Element")])
    return {"compressionlevel": -1, "height": 6, "width": 8, "infinite": False, "orientation": "orthogonal",
            "renderorder": "right-down", "tiledversion": "1.8.2", "version": "1.8", "type": "map",
            "tileheight": T, "tilewidth": T, "nextlayerid": 8, "nextobjectid": 12,
            "properties": [prop("exportScale", "float", 0.0625)],
            "tilesets": [{"firstgid": 1, "source": "../tilesets/blocks.tsj"}],
            "layers": [
                tile_layer(1, "Ground", ground),
                tile_layer(2, "Decor", {(2, 1): 1}, opacity=0.5,
                           props=[prop("collision", "bool", False), prop("sortingOrder", "int", 3)]),
                {"id": 3, "name": "Things", "type": "group", "offsetx": 16, "offsety": 0, "opacity": 1,
                 "visible": True, "x": 0, "y": 0, "layers": [props]},
                road, walls]}


def mechanisms():
    """The hierarchies levels build from maps: roads of waypoints in the layer's order (one
    under a road object, one under a layer template) with bridges between them, a list of
    references in an order of its own, a teleport
    pair with an exit point under each teleport, a switch naming its gate, and a star
    spawner holding its stars."""
    wp, t = "Prefabs/Test/Waypoint", "Prefabs/Test/"
    roads = object_layer(1, "Roads", [
        obj(1, t + "Road", "RoadA", 8, 8, point=True, props=[prop("Probe.chain", "string", '["@3", "@4"]')]),
        obj(4, wp, "A1", 16, 16, point=True, props=[prop("parent", "object", 1)]),
        obj(2, wp, "A2", 48, 16, point=True, props=[
            prop("parent", "object", 1), prop("Probe.mood", "string", "ANGRY"), prop("Probe.partner", "object", 6)]),
        obj(3, wp, "A3", 80, 16, point=True, props=[prop("parent", "object", 1)]),
    ])
    road_b = object_layer(2, "RoadB", [
        obj(7, wp, "B1", 16, 48, point=True),
        obj(6, wp, "B2", 48, 48, point=True, props=[prop("Probe.partner", "object", 2)]),
        obj(5, wp, "B3", 80, 48, point=True, props=[prop("Probe.speed", "float", 2)]),
    ], props=[prop("template", "string", t + "Road"), prop("Probe.flag", "bool", True)])
    mechanisms = object_layer(3, "Mechanisms", [
        obj(10, t + "TeleportPair", "Teleports", 64, 64, point=True),
        obj(11, t + "Teleport", "Blue", 8, 72, 16, 16, props=[prop("parent", "object", 10)]),
        obj(12, t + "Teleport", "Orange", 104, 72, 16, 16, rotation=90, props=[prop("parent", "object", 10)]),
        obj(13, "", "point", 40, 80, point=True, props=[prop("parent", "object", 11)]),
        obj(14, "", "point", 112, 56, point=True, props=[prop("parent", "object", 12)]),
        obj(20, t + "Gate", "Gate", 64, 32, point=True, rotation=90),
        obj(21, t + "Switch", "Switch", 24, 40, point=True, props=[
            prop("Probe.partner", "object", 20), prop("Probe.flag", "bool", True)]),
        obj(30, t + "StarSpawner", "Stars", 0, 0, point=True),
        obj(31, t + "Star", "Star", 32, 88, point=True, props=[prop("parent", "object", 30)]),
        obj(32, t + "Star", "Star", 64, 88, point=True, props=[prop("parent", "object", 30)]),
        obj(33, t + "Star", "Star", 96, 88, point=True, props=[prop("parent", "object", 30)]),
    ])
    return {"compressionlevel": -1, "height": 6, "width": 8, "infinite": False, "orientation": "orthogonal",
            "renderorder": "right-down", "tiledversion": "1.8.2", "version": "1.8", "type": "map",
            "tileheight": T, "tilewidth": T, "nextlayerid": 4, "nextobjectid": 34,
            "properties": [prop("exportScale", "float", 0.0625)],
            "tilesets": [], "layers": [roads, road_b, mechanisms]}


def encoded(m, compression):
    m = copy.deepcopy(m)
    for layer in m["layers"]:
        if layer["type"] != "tilelayer":
            continue
        raw = struct.pack("<%dI" % len(layer["data"]), *layer["data"])
        packed = {"": raw, "zlib": zlib.compress(raw), "gzip": gzip.compress(raw)}[compression]
        layer["data"] = base64.b64encode(packed).decode()
        layer["encoding"] = "base64"
        if compression:
            layer["compression"] = compression
    return m


def saved_by_tiled_19(m):
    """Tiled 1.9 names an object's type "class", gives layers a class, and says so."""
    m = copy.deepcopy(m)
    m["version"], m["tiledversion"] = "1.9", "1.9.2"
    for layer in m["layers"] + m["layers"][2]["layers"]:
        layer.setdefault("class", "")
        for o in layer.get("objects", []):
            o["class"] = o.pop("type")
        props = layer.get("properties", [])
        for p in [p for p in props if p["name"] == "template"]:
            layer["class"] = p["value"]
            props.remove(p)
    return m


def saved_by_tiled_110(m):
    """Tiled 1.10 names an object's template "type" again; layers and the map keep "class"."""
    m = saved_by_tiled_19(m)
    m["version"], m["tiledversion"], m["class"] = "1.10", "1.10.2", ""
    for layer in m["layers"] + m["layers"][2]["layers"]:
        for o in layer.get("objects", []):
            o["type"] = o.pop("class")
    return m


def write(name, m, tiled_args=None):
    path = os.path.join(LEVELS, name)
    if tiled_args is None or not shutil.which("tiled"):
        with open(path, "w") as f:
            json.dump(m, f, indent=1)
        return
    with tempfile.NamedTemporaryFile("w", suffix=".tmj", dir=LEVELS, delete=False) as f:
        json.dump(m, f)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    subprocess.run(["tiled", *tiled_args, "--export-map", "json", f.name, path], check=True, env=env)
    os.remove(f.name)


def main():
    os.makedirs(os.path.join(HERE, "tilesets"), exist_ok=True)
    os.makedirs(LEVELS, exist_ok=True)
    with open(os.path.join(HERE, "tilesets", "blocks.tsj"), "w") as f:
        json.dump(tileset(), f, indent=1)
    m = sample()
    write("Sample.tmj", m, [])
    write("SampleBase64.tmj", encoded(m, ""), [])
    write("SampleZlib.tmj", encoded(m, "zlib"), [])
    write("SampleGzip.tmj", encoded(m, "gzip"), [])
    write("SampleEmbedded.tmj", m, ["--embed-tilesets"])
    write("Sample19.tmj", saved_by_tiled_19(m))
    write("Sample110.tmj", saved_by_tiled_110(m))
    write("Mechanisms.tmj", mechanisms(), [])


if __name__ == "__main__":
    main()
