# Entry points for newcomers and CI. `make play` and `make test` install what is missing first.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: play test deps build build-asan build-fuzz test-release test-asan test-fuzz fuzz bench screenshots soak clean

play: deps build
	@./tools/play.sh

test: deps test-release test-asan test-fuzz

deps:
	@./tools/install-deps.sh

build:
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

build-asan:
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)

test-release: build
	@ctest --preset release

test-asan: build-asan
	@ctest --preset asan

# Every fuzz target for a short while (ASHBLADE_FUZZ_SECONDS, 20 s by default), after the inputs
# that once crashed it (fuzz/regressions/).
build-fuzz:
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)

test-fuzz: build-fuzz
	@ctest --preset fuzz

# Every fuzz target for FUZZ_SECONDS each; new crashing inputs go to build/fuzz/crashes/.
FUZZ_SECONDS ?= 300
fuzz: deps build-fuzz
	@./tools/fuzz.sh $(FUZZ_SECONDS)

bench: deps build
	@./build/release/ashblade-bench

screenshots: deps build
	@python3 tools/screenshots.py

# Level 6 with random input for SOAK_MINUTES in the sanitizer build, resident memory sampled
# (not part of `make test`). A small sanitizer quarantine lets memory settle within the first
# minute, so that later growth is the game's own.
SOAK_MINUTES ?= 30
soak: deps build-asan
	@ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:quarantine_size_mb=16 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ./build/asan/ashblade-soak --minutes $(SOAK_MINUTES) --samples build/asan/soak-samples.csv

clean:
	rm -rf build
