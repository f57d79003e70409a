# The README's commands. Each target installs what is missing first.
JOBS   ?= $(shell nproc)
CMAKE  ?= cmake
GEN    := -G Ninja

.PHONY: all deps build run test sanitize bench fuzz screenshots clean

all: build

deps:
	@bash scripts/install-deps

build/build.ninja:
	$(CMAKE) -S . -B build $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps build/build.ninja
	$(CMAKE) --build build -j $(JOBS)

# The program from the build tree, with its fonts, data folder and profile where an installed
# program keeps them (scripts/run-plumera); ARGS are passed on (files to open).
run: build
	bash scripts/run-plumera -- $(ARGS)

test: build
	cd build && ctest --output-on-failure -j $(JOBS) --timeout 600

# ASan+UBSan over every test, then ThreadSanitizer over the concurrency suites
# (their suite names start with "Concurrency"; the TSan tree compiles only their files and
# builds only the test programs, not the program and the libraries no such suite links).
# In both trees a CTest entry is a group of whole suites ("<Suite> +<n> (<program>)", a
# Concurrency suite alone); the output of a failed one names the failed tests. The suppression
# files reach the tests through CTest (see varnica_add_tests).
sanitize: deps
	$(CMAKE) -S . -B build-asan $(GEN) -DCMAKE_BUILD_TYPE=Debug -DVARNICA_SANITIZE=address
	$(CMAKE) --build build-asan -j $(JOBS)
	cd build-asan && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --output-on-failure -j $(JOBS) --timeout 900
	$(CMAKE) -S . -B build-tsan $(GEN) -DCMAKE_BUILD_TYPE=Debug -DVARNICA_SANITIZE=thread
	$(CMAKE) --build build-tsan -j $(JOBS) --target varnica_tests
	cd build-tsan && ctest --output-on-failure -j $(JOBS) --timeout 900 -R '^Concurrency'

# The program's windows on a private Xvfb, as PNGs in build/screenshots.
screenshots: build
	bash scripts/screenshots --program build/platform/x11/plumera-shots --out build/screenshots

bench: deps
	$(CMAKE) -S . -B build-bench $(GEN) -DCMAKE_BUILD_TYPE=Release -DVARNICA_TESTS=OFF -DVARNICA_BENCH=ON
	$(CMAKE) --build build-bench -j $(JOBS)
	@python3 scripts/bench-report build-bench/bench

# Builds the libFuzzer targets; FUZZ_SECONDS>0 also runs each for that long, FUZZ_JOBS at a time
# (one after the other by default), halting on the first undefined-behaviour report, with leak
# detection and the leak suppressions the tests have (scripts/lsan.supp) and a 2 GB memory limit.
# Each corpus starts from the files of testdata/ (the target's own seeds are added by the target
# when its corpus is empty). A target's findings are written to build-fuzz/findings/<target>/;
# with more than one job its output to build-fuzz/logs/<target>.log (scripts/run-fuzz).
FUZZ_SECONDS ?= 0
FUZZ_JOBS ?= 1
fuzz: deps
	CC=clang CXX=clang++ $(CMAKE) -S . -B build-fuzz $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DVARNICA_TESTS=OFF -DVARNICA_FUZZ=ON
	$(CMAKE) --build build-fuzz -j $(JOBS)
	@if [ "$(FUZZ_SECONDS)" -gt 0 ]; then bash scripts/run-fuzz $(FUZZ_SECONDS) $(FUZZ_JOBS) build-fuzz; fi

clean:
	rm -rf build build-asan build-tsan build-bench build-fuzz
