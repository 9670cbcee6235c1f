# Entry points for newcomers and CI. `make play` and `make test` install what is missing first.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: play test deps build build-asan test-release test-asan bench screenshots clean

play: deps build
	@./tools/play.sh

test: deps test-release test-asan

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

bench: deps build
	@./build/release/ashblade-bench

screenshots: deps build
	@python3 tools/screenshots.py

clean:
	rm -rf build
