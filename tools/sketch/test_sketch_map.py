"""Tests of the sketch-to-map tool: the pieces it picks, the references it writes, its errors."""
import json
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import sketch_map  # noqa: E402

ASSETS_LEVELS = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "levels")


def row(text):
    return "|" + text.ljust(sketch_map.WIDTH) + "|"


def write_sketch(folder, body_rows, legend="", objects=""):
    path = os.path.join(folder, "Test.sketch")
    with open(path, "w") as f:
        f.write("legend\n" + legend + "objects\n" + objects + "map\n" + "\n".join(body_rows) + "\n")
    return path


class SketchTest(unittest.TestCase):
    def build(self, body_rows, legend="", objects=""):
        with tempfile.TemporaryDirectory() as folder:
            path = write_sketch(folder, body_rows, legend, objects)
            out = os.path.join(os.path.abspath(ASSETS_LEVELS), "unused.tmj")
            self.tiled_map = sketch_map.build_map(path, out)
        self.names = {v: k for k, v in sketch_map.tile_ids(os.path.join(ASSETS_LEVELS, "tilesets", "terrain.tsj")).items()}
        return self.tiled_map

    def piece(self, layer, col, row_index):
        gid = self.tiled_map["layers"][layer]["data"][row_index * sketch_map.WIDTH + col]
        return self.names.get(gid - 1) if gid else None

    def test_solid_cells_take_the_piece_their_open_sides_call_for(self):
        # A 3 x 3 block standing free in the air, a one-tile ledge, a lone column and a hollow.
        self.build([row(""), row(" ###    ###   #"), row(" ###          #"), row(" ###          #"),
                    row(""), row("#####"), row("#####"), row("## ##"), row("#####")])
        cases = [((1, 1), "ground_top_left"), ((2, 1), "ground_top"), ((3, 1), "ground_top_right"),
                 ((1, 2), "ground_left"), ((2, 2), "ground_fill"), ((3, 2), "ground_right"),
                 ((1, 3), "ground_bottom_left"), ((2, 3), "ground_bottom"), ((3, 3), "ground_bottom_right"),
                 ((8, 1), "ledge_left"), ((9, 1), "ledge_mid"), ((10, 1), "ledge_right"),
                 ((14, 1), "column_top"), ((14, 2), "column_mid"), ((14, 3), "column_bottom"),
                 ((2, 6), "ground_bottom"), ((1, 7), "ground_right"), ((3, 7), "ground_left")]
        for (col, r), expected in cases:
            with self.subTest(col=col, row=r):
                self.assertEqual(self.piece(0, col, r), expected)

    def test_the_map_frame_counts_as_rock_and_slopes_close_their_full_sides(self):
        self.build([row("#"), row("#   /##"), row("#######")])
        self.assertEqual(self.piece(0, 0, 0), "ground_right", "the left edge and the top are the frame")
        self.assertEqual(self.piece(0, 4, 1), "slope_up_right")
        self.assertEqual(self.piece(0, 5, 1), "ground_top", "the slope covers its right neighbour's left side")
        self.assertEqual(self.piece(0, 4, 2), "inner_top_left", "the slope covers the cell below it")

    def test_platforms_and_decor(self):
        self.build([row(" === = t")], legend="  t decor deco_tuft\n")
        self.assertEqual([self.piece(0, c, 0) for c in (1, 2, 3, 5)],
                         ["platform_left", "platform_mid", "platform_right", "platform_single"])
        self.assertEqual(self.piece(1, 7, 0), "deco_tuft")
        self.assertIsNone(self.piece(0, 7, 0), "decor does not collide")

    def test_objects_sit_on_their_cells_and_refer_to_each_other_by_name(self):
        tiled_map = self.build(
            [row(" ^  A"), row("#####")],
            legend="  ^ object Prefabs/Hazards/Spike dy=0.5\n  A marker\n",
            objects='{"name": "Road", "type": "Prefabs/Hazards/Road", "at": "A"}\n'
                    '{"name": "w1", "type": "Prefabs/Hazards/WayPoint", "at": [2, 0], "parent": "Road",'
                    ' "props": {"WayPoint.m_wait_second": 2, "Road.list": ["@Road", 3]}}\n')
        spike, road, waypoint = tiled_map["layers"][2]["objects"]
        self.assertEqual((spike["x"], spike["y"]), (60, 40), "a spike's foot on the floor below its cell")
        self.assertEqual((road["x"], road["y"]), (180, 20))
        properties = {p["name"]: p for p in waypoint["properties"]}
        self.assertEqual(properties["parent"], {"name": "parent", "type": "object", "value": road["id"]})
        self.assertEqual(properties["WayPoint.m_wait_second"]["type"], "int")
        self.assertEqual(json.loads(properties["Road.list"]["value"]), [f"@{road['id']}", 3])
        self.assertEqual(tiled_map["nextobjectid"], 4)

    def test_bad_sketches_name_the_file_and_line(self):
        cases = [
            ([row("#"), "|short|"], "", "", ":5: a map row is 48 cells wide, this one 5"),
            ([row("#%")], "", "", "\"%\" is not in the legend"),
            ([row("#")], "  x thing\n", "", ":2: unknown legend kind \"thing\""),
            ([row("A  A")], "  A marker\n", "", "the marker \"A\" stands twice"),
            ([row("#")], "", '{"at": "Z"}\n', ":3: no marker \"Z\" in the map"),
            ([row("#")], "", '{"at": [1, 1], "parent": "nobody"}\n', "names no single object \"nobody\""),
            ([row("#")], "", "{not json\n", ":3: an object line is not JSON"),
        ]
        for rows, legend, objects, message in cases:
            with self.subTest(message=message):
                with self.assertRaises(sketch_map.SketchError) as caught:
                    self.build(rows, legend, objects)
                self.assertIn("Test.sketch", str(caught.exception))
                self.assertIn(message, str(caught.exception))


if __name__ == "__main__":
    unittest.main()
