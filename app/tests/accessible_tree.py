"""Prints the accessible tree of a running program as a screen reader reads it over AT-SPI:
one line an object, its role, its name and its actions, indented by depth.
    accessible_tree.py <application name> <depth>
Waits up to ten seconds for the application to show a window; exits 1 if it does not."""
import sys
import time

import pyatspi


def actions(accessible):
    """The object's actions, each with the keys that do it in brackets where it has any."""
    try:
        action = accessible.queryAction()
    except NotImplementedError:
        return ""
    named = []
    for i in range(action.nActions):
        keys = action.getKeyBinding(i)
        named.append(action.getName(i) + (f" [{keys}]" if keys else ""))
    return "".join(f", {name}" for name in named)


def show(accessible, depth, limit):
    print("  " * depth + f"{accessible.getRoleName()} '{accessible.name}'{actions(accessible)}")
    if depth < limit:
        for child in accessible:
            if child is not None:
                show(child, depth + 1, limit)


def main():
    name, limit = sys.argv[1], int(sys.argv[2])
    desktop = pyatspi.Registry.getDesktop(0)
    for _ in range(100):
        found = [a for a in desktop if a is not None and a.name == name and a.childCount > 0]
        if found:
            show(found[0], 0, limit)
            return 0
        time.sleep(0.1)
    print(f"no application {name} with a window on the accessibility bus", file=sys.stderr)
    return 1


sys.exit(main())
