# Empty compiler generated dependencies file for runner_tests.
# This may be replaced when dependencies are built.
