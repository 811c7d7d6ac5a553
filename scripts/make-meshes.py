#!/usr/bin/env python3
"""Writes the example mirrors' model files into examples/ (each well under 1 MB):

  pyramid.obj  a square pyramid, 5 x 5 cm at its base on the paper, 5 cm high, apex up: its sides
               stand steeper than 45°, so light from an eye above goes down onto the paper;
  vase.obj     a vase turned about the z axis, 3.5 cm high, its belly 2.9 cm across, open at
               the top: a smooth surface whose normals the reader averages at the points.

Run it from anywhere: scripts/make-meshes.py. The files are part of the repository; the script
says how they were made and makes them again byte for byte.
"""
import math
import os

EXAMPLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "examples")


def number(x):
    text = "%.8g" % x
    return "0" if text == "-0" else text


def write_obj(name, comment, points, faces):
    with open(os.path.join(EXAMPLES, name), "w", newline="\n") as out:
        out.write("# %s\n" % comment)
        for p in points:
            out.write("v %s %s %s\n" % tuple(number(c) for c in p))
        for f in faces:
            out.write("f %s\n" % " ".join(str(i + 1) for i in f))


def pyramid():
    a, h = 2.5, 5.0
    points = [(-a, -a, 0), (a, -a, 0), (a, a, 0), (-a, a, 0), (0, 0, h)]
    # Counter-clockwise seen from outside: the sides, then the base as one square.
    faces = [(0, 1, 4), (1, 2, 4), (2, 3, 4), (3, 0, 4), (3, 2, 1, 0)]
    write_obj("pyramid.obj", "square pyramid mirror, 5 x 5 x 5 cm, apex up", points, faces)


def vase():
    rings, around, height = 64, 96, 3.5

    def radius(z):
        return 1.0 + 0.45 * math.sin(math.pi * z / 2.6) + 0.12 * z

    points = [(0.0, 0.0, 0.0)]
    for i in range(rings + 1):
        z = height * i / rings
        r = radius(z)
        for j in range(around):
            phi = 2 * math.pi * j / around
            points.append((r * math.cos(phi), r * math.sin(phi), z))

    def at(i, j):
        return 1 + i * around + j % around

    faces = []
    for j in range(around):
        faces.append((0, at(0, j + 1), at(0, j)))  # the foot, facing down
    for i in range(rings):
        for j in range(around):
            faces.append((at(i, j), at(i, j + 1), at(i + 1, j)))
            faces.append((at(i, j + 1), at(i + 1, j + 1), at(i + 1, j)))
    write_obj("vase.obj", "vase mirror turned about z, 3.5 cm high, open at the top", points, faces)


if __name__ == "__main__":
    pyramid()
    vase()
