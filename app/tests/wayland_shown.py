"""Reads a program's Wayland protocol log (WAYLAND_DEBUG=1) and says whether it showed a window
with the given title and app id: an xdg toplevel whose surface was handed a picture, a buffer
attached and then committed. Only the requests are read, by interface, object id, request and
arguments; the log's punctuation is libwayland's own and changes between its releases
(wl_surface@13 in 1.21, wl_surface#13 and a queue name in 1.23).
    wayland_shown.py <log> <title> <app id>
Exits 0 when such a window was shown; else says what is missing and exits 1."""
import re
import sys

OBJECT = r"([A-Za-z_]\w*)[@#](\d+)"
# "-> wl_surface@13.attach(wl_buffer@30, 0, 0)": a request from the program to the compositor.
REQUEST = re.compile(r"->\s*" + OBJECT + r"\.(\w+)\((.*)\)\s*$")
STRING = re.compile(r'"((?:[^"\\]|\\.)*)"')


def requests(log):
    for line in log:
        found = REQUEST.search(line)
        if found:
            interface, number, request, arguments = found.groups()
            objects = [(i, int(n)) for i, n in re.findall(OBJECT, arguments)]
            yield (interface, int(number)), request, objects, STRING.findall(arguments)


def toplevels(log):
    """For each toplevel: its title, its app id and whether its surface was given a picture."""
    surface_of = {}  # xdg_surface or xdg_toplevel -> its wl_surface
    attached = {}  # wl_surface -> whether the buffer attached since its last commit is one
    pictured = set()  # wl_surfaces whose last committed buffer was one
    windows = {}
    for target, request, objects, strings in requests(log):
        if request == "create_surface" and objects:
            pictured.discard(objects[0])
            attached.pop(objects[0], None)
        elif request == "get_xdg_surface" and len(objects) == 2:
            surface_of[objects[0]] = objects[1]
        elif request == "get_toplevel" and objects and target in surface_of:
            surface_of[objects[0]] = surface_of[target]
            windows[objects[0]] = {"title": None, "app_id": None}
        elif request in ("set_title", "set_app_id") and target in windows and strings:
            windows[target][request[4:]] = strings[0]
        elif request == "attach" and target[0] == "wl_surface":
            # A null buffer is written "nil": no object, and the surface is taken off screen.
            attached[target] = any(interface == "wl_buffer" for interface, _ in objects)
        elif request == "commit" and target in attached:
            if attached.pop(target):
                pictured.add(target)
            else:
                pictured.discard(target)
    return [(w["title"], w["app_id"], surface_of[t] in pictured) for t, w in windows.items()]


def main():
    path, title, app_id = sys.argv[1:4]
    with open(path, encoding="utf-8", errors="replace") as log:
        found = toplevels(log)
    if (title, app_id, True) in found:
        return 0
    if not found:
        print("no window (xdg toplevel) was made", file=sys.stderr)
    for found_title, found_app_id, shown in found:
        print(f"a window titled {found_title!r} of app id {found_app_id!r}, "
              + ("shown" if shown else "never given a picture (no buffer attached and committed)"),
              file=sys.stderr)
    return 1


sys.exit(main())
