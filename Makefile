# Entry points for newcomers and CI. `make play` and `make test` install what is missing first.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: play test deps build build-asan test-release test-asan bench screenshots clean web serve-web test-web web-screenshots

play: deps build
	@./tools/play.sh

test: deps test-release test-asan test-web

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

clean:
	rm -rf build
