# Entry points for newcomers and CI. `make play` and `make test` install what is missing first.
# Builds and test runs use every core (JOBS=4 make test to use fewer).
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: play test deps build build-asan test-release test-asan check-content build-time bench screenshots clean

play: deps build
	@./tools/play.sh

test: deps test-release test-asan check-content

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
	@python3 tools/build_time.py -j $(JOBS)

bench: deps build
	@./build/release/ashblade-bench

screenshots: deps build
	@python3 tools/screenshots.py

clean:
	rm -rf build
