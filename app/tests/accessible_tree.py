"""Reads the accessible tree of a running program as a screen reader reads it over AT-SPI and
compares it with an expected tree: one line an object, its role, its name and its actions,
indented by two spaces a level, as deep as the expected tree goes.
    accessible_tree.py <application name> <expected tree>
The expected tree names each role as the Atspi.Role enumeration does (PUSH_BUTTON), and roles
are compared by their number: the text a release of the library gives a role ("push button",
later "button") is not the role. Prints the tree found; waits up to ten seconds for the
application to show a window; exits 1 if it does not, or if the trees differ."""
import difflib
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402
import pyatspi  # noqa: E402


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


def read_expected(path):
    """(depth, role number, the rest of the line) for each line of the expected tree, and the
    name the tree gives each role number."""
    tree, role_names = [], {}
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            if not line.strip():
                continue
            text = line.lstrip(" ")
            role, _, rest = text.rstrip("\n").partition(" ")
            number = getattr(Atspi.Role, role, None)
            if not isinstance(number, Atspi.Role):
                sys.exit(f"{path}: {role} is not a role of Atspi.Role")
            tree.append(((len(line) - len(text)) // 2, int(number), rest))
            role_names.setdefault(int(number), role)
    return tree, role_names


def read_found(accessible, depth, limit, tree):
    tree.append((depth, int(accessible.getRole()), f"'{accessible.name}'{actions(accessible)}"))
    if depth < limit:
        for child in accessible:
            if child is not None:
                read_found(child, depth + 1, limit, tree)
    return tree


def written(tree, role_names):
    """The tree as lines, each role under the expected tree's name for its number, or its
    number and the library's text where the expected tree has no such role."""

    def role(number):
        if number in role_names:
            return role_names[number]
        return f"role {number} ({Atspi.role_get_name(Atspi.Role(number))})"

    return ["  " * depth + f"{role(number)} {rest}" for depth, number, rest in tree]


def main():
    name, expected_path = sys.argv[1], sys.argv[2]
    expected, role_names = read_expected(expected_path)
    desktop = pyatspi.Registry.getDesktop(0)
    # As long as the window tests wait for a window: a program under an emulator on a loaded
    # machine has taken more than ten seconds to show itself.
    for _ in range(200):
        apps = [a for a in desktop if a is not None and a.name == name and a.childCount > 0]
        if apps:
            break
        time.sleep(0.1)
    else:
        print(f"no application {name} with a window on the accessibility bus", file=sys.stderr)
        return 1
    found = read_found(apps[0], 0, max(depth for depth, _, _ in expected), [])
    print("\n".join(written(found, role_names)))
    if found == expected:
        return 0
    diff = difflib.unified_diff(written(expected, role_names), written(found, role_names),
                                "expected", "found", lineterm="")
    print("\n".join(diff))
    return 1


sys.exit(main())
