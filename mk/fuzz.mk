# Fuzzing the demo's form with libFuzzer (fuzz/). Built with clang, ASan and
# UBSan in a build directory of its own.
#   make fuzz          runs it for FUZZ_SECONDS (default 600) and prints the
#                      executions a second and the coverage
#   make fuzz-smoke    a few seconds with a fixed seed; make test runs it when
#                      clang is there
# FUZZ_BACKEND=gl draws for real on SDL's offscreen driver (about 15
# executions a second, against some 500 on the default headless backend,
# where the view's set-up finds no GL and it never draws). FUZZ_FLAGS adds
# libFuzzer options, e.g. FUZZ_FLAGS=-fork=8 for eight processes.

FUZZ := build/fuzz
FUZZ_SECONDS ?= 600
FUZZ_BACKEND ?= headless
FUZZ_SMOKE_RUNS ?= 3000
FUZZ_FLAGS ?=
FUZZ_CXX ?= $(shell command -v clang++-14 || command -v clang++)
FUZZ_CC ?= $(shell command -v clang-14 || command -v clang)
FUZZER := $(FUZZ)/fuzz/sferon_form_fuzzer

.PHONY: fuzz fuzz-build fuzz-smoke

fuzz-build: deps-test
	@test -n "$(FUZZ_CXX)" || { echo "fuzz: no clang++ (make deps-test installs it)"; exit 1; }
	cmake -S . -B $(FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=$(FUZZ_CC) \
	  -DCMAKE_CXX_COMPILER=$(FUZZ_CXX) -DSFERON_SANITIZE=ON -DSFERON_BUILD_TESTS=OFF -DSFERON_BUILD_FUZZ=ON
	cmake --build $(FUZZ) -j $(JOBS) --target sferon_form_fuzzer

fuzz: fuzz-build
	SFERON_FUZZ_BACKEND=$(FUZZ_BACKEND) sh fuzz/run-fuzzer.sh $(FUZZER) $(FUZZ_SECONDS) $(FUZZ) $(FUZZ_FLAGS)

# Bounded by runs, not time, and seeded, so that runs differ only where a
# timer fell due by the clock. Skipped where clang cannot link a libFuzzer
# program.
FUZZ_PROBE := extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }
fuzz-smoke:
	@if [ -z "$(FUZZ_CXX)" ] || ! echo '$(FUZZ_PROBE)' | \
	    $(FUZZ_CXX) -x c++ -fsanitize=fuzzer - -o /dev/null 2>/dev/null; then \
	  echo "fuzz-smoke: skipped, no clang++ with libFuzzer"; else \
	  $(MAKE) --no-print-directory fuzz-build && rm -rf $(FUZZ)/smoke && \
	  SFERON_FUZZ_BACKEND=headless sh fuzz/run-fuzzer.sh $(FUZZER) 60 $(FUZZ)/smoke \
	    -seed=1 -runs=$(FUZZ_SMOKE_RUNS); fi
