# SPDX-License-Identifier: Zlib
# make bench: the benchmarks, built in Release without sanitizers in their
# own build directory, run with no display needed; prints one table of
# figures (see bench/README.md).
BENCHING := build/bench
# The Windows build's benchmark, cross-built and run under Wine.
BENCHING_WINDOWS := build/bench-windows
# The browser benchmarks' page, built with emscripten (bench/web).
BENCHING_WEB := build/bench-web

.PHONY: bench

bench: deps-bench
	cmake -S . -B $(BENCHING) -DCMAKE_BUILD_TYPE=Release -DSFERON_SANITIZE=OFF -DSFERON_BUILD_TESTS=OFF \
	  -DSFERON_BUILD_DEMO=ON -DSFERON_BUILD_BENCH=ON
	cmake --build $(BENCHING) -j $(JOBS)
	cmake -S bench/windows -B $(BENCHING_WINDOWS) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/toolchain-mingw64.cmake \
	  -DSFERON_SOURCE_DIR=$(CURDIR) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BENCHING_WINDOWS) -j $(JOBS)
	cmake -S . -B $(BENCHING_WEB) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/toolchain-emscripten.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DSFERON_BUILD_WEB_BENCH=ON
	cmake --build $(BENCHING_WEB) -j $(JOBS) --target sferon-bench-frame-page sferon-bench-first-frame-floor sferon-demo
	mkdir -p $(BENCHING_WEB)/pages
	cp $(BENCHING_WEB)/bench/web/sferon-bench-frame-page.* $(BENCHING_WEB)/bench/web/sferon-bench-first-frame-floor.* $(BENCHING_WEB)/app/sferon-demo.* $(BENCHING_WEB)/pages/
	sh bench/run-benchmarks.sh $(BENCHING) $(BENCHING_WINDOWS) $(BENCHING_WEB)/pages
