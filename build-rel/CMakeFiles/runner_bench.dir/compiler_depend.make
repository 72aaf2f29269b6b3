# Empty compiler generated dependencies file for runner_bench.
# This may be replaced when dependencies are built.
