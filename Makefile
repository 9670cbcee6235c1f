# Entry points for newcomers and CI. `make play` and `make test` install what is missing first.
# Builds and test runs use every core (JOBS=4 make test to use fewer).
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: play test deps build build-asan build-fuzz test-release test-asan test-fuzz check-content build-time fuzz bench screenshots soak clean web serve-web test-web web-screenshots

play: deps build
	@./tools/play.sh

test: deps test-release test-asan check-content test-fuzz test-web

deps:
	@./tools/install-deps.sh

build:
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

build-asan:
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)

test-release: build
	@ctest --preset release -j $(JOBS)

test-asan: build-asan
	@ctest --preset asan -j $(JOBS)

# The generated levels, images and sounds in content/ are what tools/ makes today.
check-content:
	@python3 tools/check_content.py

# CPU-seconds of a clean build of both presets, in temporary folders, without ccache.
build-time:
	@python3 tools/build_time.py --tests -j $(JOBS)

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

# Each benchmark five times, interleaved at random; the ratios use the medians (bench/main.cpp).
BENCH_REPETITIONS ?= 5
bench: deps build
	@./build/release/ashblade-bench --benchmark_repetitions=$(BENCH_REPETITIONS) --benchmark_enable_random_interleaving=true

screenshots: deps build
	@python3 tools/screenshots.py

# The web version (tools/web): the libraries are built once into a cache outside the tree, then
# the game into build/web/site. `make serve-web` serves that folder on http://127.0.0.1:8080/
# (PORT=... to change it); `make test-web` plays it in headless Chromium.
web: deps
	@sysroot="$$(./tools/web/build-sysroot.sh | tail -n 1)" && \
	  ASHBLADE_WEB_SYSROOT="$$sysroot" cmake --preset web >/dev/null && \
	  ASHBLADE_WEB_SYSROOT="$$sysroot" cmake --build --preset web -j $(JOBS)

serve-web: web
	@node tools/web/serve.mjs --port $(or $(PORT),8080)

test-web: web
	@node tools/web/browser_test.mjs

# The browser test again, writing its pictures to docs/screenshots/ (shown in README).
web-screenshots: web
	@node tools/web/browser_test.mjs --shots docs/screenshots

# Level 6 with random input for SOAK_MINUTES in the sanitizer build, resident memory sampled
# (not part of `make test`). A small sanitizer quarantine lets memory settle within the first
# minute, so that later growth is the game's own.
SOAK_MINUTES ?= 30
soak: deps build-asan
	@ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:quarantine_size_mb=16 ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ./build/asan/ashblade-soak --minutes $(SOAK_MINUTES) --samples build/asan/soak-samples.csv

clean:
	rm -rf build
