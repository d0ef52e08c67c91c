# make bench: the benchmarks, built in Release without sanitizers in their
# own build directory, run with no display needed; prints one table of
# figures (see bench/README.md).
BENCHING := build/bench

.PHONY: bench

bench: deps-bench
	cmake -S . -B $(BENCHING) -DCMAKE_BUILD_TYPE=Release -DSFERON_SANITIZE=OFF -DSFERON_BUILD_TESTS=OFF \
	  -DSFERON_BUILD_DEMO=ON -DSFERON_BUILD_BENCH=ON
	cmake --build $(BENCHING) -j $(JOBS)
	sh bench/run-benchmarks.sh $(BENCHING)
