#!/usr/bin/env python3
"""The layering check on a tiny project: two libraries, high depending on low.
It passes as written and fails once low reaches up into high."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "check_layering.py")

FILES = {
    "CMakeLists.txt": """cmake_minimum_required(VERSION 3.25)
project(fixture LANGUAGES CXX)
add_library(low STATIC low/Low.cpp)
target_include_directories(low PUBLIC ${CMAKE_SOURCE_DIR})
add_library(high STATIC high/High.cpp)
target_link_libraries(high PUBLIC low)
add_executable(app app/main.cpp)
target_link_libraries(app PRIVATE high)
""",
    "low/Low.h": "#pragma once\nint Low();\n",
    "low/Low.cpp": '#include "low/Low.h"\nint Low() { return 1; }\n',
    "high/High.h": '#pragma once\n#include "low/Low.h"\nint High();\n',
    "high/High.cpp": '#include "high/High.h"\nint High() { return Low() + 1; }\n',
    "app/main.cpp": '#include "high/High.h"\n#include "low/Low.h"\nint main() { return High() - Low() - 1; }\n',
}


class LayeringCheck(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)
        self.trees = 0

    def tree(self, extra_includes=()):
        """A fresh copy of the project, with (file, header) includes added on top."""
        self.trees += 1
        root = os.path.join(self.tmp.name, str(self.trees))
        files = dict(FILES)
        files["app/App.h"] = "#pragma once\n"
        for path, include in extra_includes:
            files[path] = f'#include "{include}"\n' + files[path]
        for path, text in files.items():
            full = os.path.join(root, "src", path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as f:
                f.write(text)
        return root

    def check(self, root):
        return subprocess.run([sys.executable, CHECK, "--source", os.path.join(root, "src"),
                               "--build", os.path.join(root, "build")],
                              capture_output=True, text=True)

    def test_includes_along_the_dependencies_pass(self):
        result = self.check(self.tree())
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_back_edges_fail_naming_file_and_libraries(self):
        cases = [
            (("low/Low.cpp", "high/High.h"), "low/Low.cpp:1: low includes high/High.h of high"),
            (("low/Low.h", "high/High.h"), "low/Low.h:1: low includes high/High.h of high"),
            (("high/High.h", "app/App.h"), "high/High.h:1: includes app/App.h, private to app"),
        ]
        for edge, message in cases:
            with self.subTest(edge=edge):
                result = self.check(self.tree([edge]))
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                self.assertIn(message, result.stdout)


if __name__ == "__main__":
    unittest.main()
