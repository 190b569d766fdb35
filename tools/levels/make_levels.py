#!/usr/bin/env python3
"""Writes the generated level files: the tower, the cave and the gallery in
levels/, and the deepest level the format allows, a corridor of 85 rooms, in
tests/levels/.

    tools/levels/make_levels.py [REPOSITORY]

Each room is given as its outline, counter-clockwise; a side that another
room lists the other way round becomes a portal pair, as the editor makes
them. Every other side is a solid wall. Run roomwalk --check-level on the
files afterwards: they must give no error and no warning.
"""
import math
import os
import sys


class Room:
    def __init__(self, outline, floor, height, ceiling=1, floor_texture=4, flags=0, walls=3, note=''):
        self.outline = [(int(round(x)), int(round(y))) for x, y in outline]
        self.floor, self.height = floor, height
        self.ceiling, self.floor_texture, self.flags = ceiling, floor_texture, flags
        # One texture for every wall, or a function of the side's index.
        self.walls = walls if callable(walls) else (lambda k, t=walls: t)
        self.note = note

    def sides(self):
        n = len(self.outline)
        return [(self.outline[k], self.outline[(k + 1) % n]) for k in range(n)]


def check_convex(room, number):
    pts = room.outline
    n = len(pts)
    for k in range(n):
        (ax, ay), (bx, by), (cx, cy) = pts[k - 1], pts[k], pts[(k + 1) % n]
        cross = (bx - ax) * (cy - by) - (by - ay) * (cx - bx)
        if cross <= 0:
            raise SystemExit(f'room {number} turns right or goes straight at {pts[k]}')


def level_text(header, rooms, start, lifts=()):
    """start: (x, y, room, angle); lifts: (room, low, high)."""
    owner = {}
    for number, room in enumerate(rooms, 1):
        check_convex(room, number)
        for side in room.sides():
            owner[side] = number
    lines = ['roomwalk-level 1'] + [f'# {line}' if line else '#' for line in header[1:]]
    lines.insert(1, f'# {header[0]}')
    lines += [f'title {header[0]}', '', 'start %d %d %d %d' % start]
    lines += ['lift %d %d %d' % lift for lift in lifts]
    for number, room in enumerate(rooms, 1):
        lines.append('')
        if room.note:
            lines.append(f'# room {number}: {room.note}')
        flags = f' {room.flags}' if room.flags else ''
        lines.append(f'room {room.floor} {room.height} {room.ceiling} {room.floor_texture}{flags}')
        for k, (p, q) in enumerate(room.sides()):
            lines.append('wall %d %d %d %d' % (p[0], p[1], owner.get((q, p), 0), room.walls(k)))
    return '\n'.join(lines) + '\n'


def strip(x0, y0, w, h, count):
    """A row of triangles along X, each sharing a slanted side with the next:
    up ones (B[k], B[k+1], T[k]) and down ones (B[k+1], T[k+1], T[k])."""
    B = lambda k: (x0 + k * w, y0)
    T = lambda k: (x0 + k * w + w // 2, y0 + h)
    out = []
    for i in range(count):
        k = i // 2
        out.append((B(k), B(k + 1), T(k)) if i % 2 == 0 else (B(k + 1), T(k + 1), T(k)))
    return out, B, T


def corridor():
    triangles, _, _ = strip(64, 64, 192, 256, 85)
    rooms = [Room(t, 0, 128, 1, 4, walls=3 + i % 2) for i, t in enumerate(triangles)]
    header = ['Corridor of 85 rooms',
              'The deepest level a file can hold: 256 walls make at most 85 rooms',
              'of three, here a row of triangles, every one seen from the start.']
    return level_text(header, rooms, (130, 192, 1, 192))


def gallery():
    x0, y0, w, h = 480, 1000, 128, 384
    triangles, B, T = strip(x0, y0, w, h, 78)
    rooms = [Room([B(0), T(0), (T(0)[0] - 400, T(0)[1]), (B(0)[0] - 400, B(0)[1])], 0, 256, 1, 4,
                  walls=lambda k: 5 if k == 0 else 3, note='the entrance hall, looking down the gallery')]
    for i, t in enumerate(triangles):
        up = i % 2 == 0
        # Bays of two triangles; the ceiling steps down and up between them.
        rooms.append(Room(t, 0, 224 if i // 2 % 2 == 0 else 200, 1, 4 if up else 2,
                          walls=lambda k, up=up: 3 if k == (0 if up else 1) else 5,
                          note='the first bay of the gallery' if i == 0 else ''))
    end = len(triangles) // 2
    rooms.append(Room([T(end), B(end), (B(end)[0] + 400, y0), (T(end)[0] + 400, y0 + h)], 32, 192, 1, 4,
                      walls=lambda k: 5 if k == 0 else 2, note='the far hall, one step up'))
    header = ['The Long Gallery',
              'A gallery of 78 bays in a row, between an entrance hall and a raised',
              'far hall: from the entrance all 80 rooms are in view at once.',
              'Made by tools/levels/make_levels.py.']
    return level_text(header, rooms, (300, y0 + h // 2, 1, 192))


def square(x, y, size):
    return [(x, y), (x + size, y), (x + size, y + size), (x, y + size)]


def tower():
    c, s = 2000, 256
    rooms = [
        Room(square(c, c - s, s), 0, 192, 1, 4, walls=3, note='the north landing, at the foot of the tower'),
        Room(square(c, c, s), 0, 160, 1, 2, flags=1, walls=2, note='the great lift, in the middle'),
        Room(square(c + s, c, s), 96, 160, 1, 4, walls=5, note='the east landing'),
        Room(square(c, c + s, s), 192, 160, 1, 4, walls=3, note='the south landing'),
        Room(square(c - s, c, s), 288, 160, 1, 5, walls=5, note='the west landing, at the great lift\'s top'),
        # It starts above its top (a lift turns at its bounds) and comes down to the south landing just
        # as a walker off the great lift gets there.
        Room(square(c, c + 2 * s, s), 536, 160, 1, 2, flags=1, walls=2, note='the second lift, above the south landing'),
        Room(square(c, c + 3 * s, s), 448, 256, 1, 5, walls=3, note='the top room'),
        Room([(c + s, c + 3 * s), (c + 2 * s, c + 3 * s + s // 2), (c + s, c + 4 * s)], 448, 256, 1, 4,
             walls=5, note='a bay off the top room'),
    ]
    header = ['The Tower',
              'Landings at four heights round a great lift, a second lift from the',
              'south landing to the top room. Made by tools/levels/make_levels.py.']
    return level_text(header, rooms, (c + s // 2, c - s + 100, 1, 128),
                      lifts=[(2, 0, 288), (6, 192, 448)])


def cave():
    # Stations along a bending path; between two stations a room whose side
    # walls bulge out at their middles.
    stations = []
    for i in range(12):
        a = i * 0.26
        cx, cy = 1200 + 1400 * math.sin(a), 1200 + 1400 * (1 - math.cos(a))
        hx, hy = math.cos(a), math.sin(a)          # heading
        nx, ny = -hy, hx                           # to the left
        half = 150 + 60 * math.sin(i * 1.9)
        left = half + 30 * math.cos(i * 2.7)
        right = half - 20 * math.cos(i * 1.3)
        stations.append(((cx + nx * left, cy + ny * left), (cx - nx * right, cy - ny * right), (hx, hy), (nx, ny)))
    rooms = []
    for i in range(len(stations) - 1):
        (l0, r0, h0, n0), (l1, r1, _, _) = stations[i], stations[i + 1]
        bulge_r = 50 + 25 * math.sin(i * 2.3)
        bulge_l = 45 + 30 * math.cos(i * 1.7)
        ms = ((r0[0] + r1[0]) / 2 - n0[0] * bulge_r, (r0[1] + r1[1]) / 2 - n0[1] * bulge_r)
        mn = ((l0[0] + l1[0]) / 2 + n0[0] * bulge_l, (l0[1] + l1[1]) / 2 + n0[1] * bulge_l)
        floor = -12 * i + (8 if i % 3 == 1 else 0)
        rooms.append(Room([r0, ms, r1, l1, mn, l0], floor, 150 + (i * 37) % 70, 1, 4,
                          walls=lambda k: 3 if k % 3 else 5, note='the cave passage' if i == 0 else ''))
    # Two chambers off the passage's outer side.
    for i, depth, wide in ((3, 260, 130), (8, 220, 110)):
        r0, ms, r1 = rooms[i].outline[0], rooms[i].outline[1], rooms[i].outline[2]
        _, _, (hx, hy), (nx, ny) = stations[i]
        p = (ms[0] - nx * depth - hx * wide * 0.2, ms[1] - ny * depth - hy * wide * 0.2)
        q = (r1[0] - nx * depth * 0.8 + hx * wide, r1[1] - ny * depth * 0.8 + hy * wide)
        rooms.append(Room([r1, ms, p, q], rooms[i].floor + 24, 120, 1, 4, walls=5,
                          note=f'a low chamber off room {i + 1}'))
    header = ['The Cave',
              'A bending passage of irregular rooms that falls as it goes, with two',
              'low chambers off its outer side. Made by tools/levels/make_levels.py.']
    (l0, r0, _, _) = stations[0]
    sx, sy = (l0[0] + r0[0]) / 2 + 60, (l0[1] + r0[1]) / 2
    return level_text(header, rooms, (int(sx), int(sy), 1, 192))


def main():
    top = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..')
    files = {'tests/levels/corridor-85.level': corridor(), 'levels/gallery.level': gallery(),
             'levels/tower.level': tower(), 'levels/cave.level': cave()}
    for name, text in files.items():
        path = os.path.join(top, name)
        with open(path + '.tmp', 'w') as f:
            f.write(text)
        os.replace(path + '.tmp', path)
        print(path)


if __name__ == '__main__':
    main()
