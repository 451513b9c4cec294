# zanvik: `make run` plays the game; `make check` builds the tests and runs
# the fast ones, the loop while editing; `make test` builds with warnings as
# errors and runs every test. Each installs the Debian packages it needs first.
# Every build is a preset of CMakePresets.json, with its flags and folder, made
# as by hand (cmake --preset NAME && cmake --build --preset NAME); what each
# costs is in docs/performance.md, where its figures are kept up to date.

JOBS ?= $(shell nproc)
# Inside `make test` every build shares make's job slots; on its own each takes JOBS.
BUILD_JOBS = $(if $(findstring jobserver,$(MAKEFLAGS)),,-j $(JOBS))
# $(call preset,CONFIGURE,BUILD): a build made as by hand.
preset = cmake --preset $(1) && cmake --build --preset $(2) $(BUILD_JOBS)
# PAGE_URL: where the page is published (make PAGE_URL=https://...), so that
# the desktop copies a run as a link to it.
PAGE_URL ?=
PREFIX ?= /usr/local
FUZZ_SECONDS ?= 180
# Each stage of `make test` says when it began and ended, in seconds since
# the suite began, so that where its time goes can be read off its output.
TEST_BEGAN := $(shell date +%s)
STAGE = @echo "== $@ $(1) at $$(($$(date +%s) - $(TEST_BEGAN))) s"

.PHONY: run build check test clean deps deps-run deps-package deps-web deps-test deps-bench \
	install uninstall package bench tools web web-node test-web web-replays \
	test-tools test-build test-desktop asan-long-built test-asan-long test-asan \
	fuzz fuzz-smoke fuzz-build determinism

run: build
	@build/zanvik

build: deps-run
	+$(call preset,game -DZANVIK_PAGE_URL='$(PAGE_URL)',game)

# The loop while editing: the test build and the tests that take seconds.
check: test-build
	ctest --preset check -j $(JOBS)

# Everything: first what the stages take from other builds (the face, the
# icons, the test build's replays, and the page, whose tests wait longest on
# a browser), then the stages side by side in make's job slots, one more than
# the cores, as a stage waiting on a browser leaves a core to the others.
TEST_STAGES = test-web web-replays determinism test-desktop test-asan-long test-asan fuzz-smoke
TEST_MAKE = $(MAKE) -j $(shell echo $$(($(JOBS) + 1))) --output-sync=target --no-print-directory \
	TEST_BEGAN=$(TEST_BEGAN)

test: deps-test node_modules/.package-lock.json
	+$(TEST_MAKE) tools test-tools web
	+$(TEST_MAKE) $(TEST_STAGES)

# The print face and the icons for the builds with no screen, from a desktop
# build of their own, whose folder their presets name.
tools: deps-run
	$(call STAGE,began)
	+$(call preset,tools,tools)
	$(call STAGE,ended)

test-tools: deps-test
	$(call STAGE,began)
	+$(call preset,test,test-tools)
	$(call STAGE,ended)

test-build: test-tools
	$(call STAGE,began)
	+cmake --build --preset test $(BUILD_JOBS)
	$(call STAGE,ended)

test-desktop: test-build
	$(call STAGE,began)
	ctest --preset test -j $(JOBS)
	$(call STAGE,ended)

# The suite again under the sanitizers; the long test first, beside the rest.
asan-long-built: deps-test
	+$(call preset,asan,asan-long)

test-asan-long: asan-long-built
	$(call STAGE,began)
	ctest --preset asan-long
	$(call STAGE,ended)

test-asan: asan-long-built
	$(call STAGE,began)
	+cmake --build --preset asan $(BUILD_JOBS)
	ctest --preset asan -j $(JOBS)
	$(call STAGE,ended)

# The browser edition: build-web/ holds index.html and all it loads.
web: deps-web tools
	$(call STAGE,began)
	+$(call preset,page,page)
	$(call STAGE,ended)

web-node: web
	+cmake --build --preset web-node $(BUILD_JOBS)

# The page's tests in Debian's browsers, beside the desktop's zanvik-replay:
# chromium and firefox-esr driven by puppeteer-core (npm ci downloads no
# browser), WebKitGTK by its WebDriver on an Xvfb of its own (engines.js).
# Two files at once, for a browser mostly waits on the game's clock.
WEB_TEST_JOBS = $(shell node --help 2>/dev/null | grep -q -- --test-concurrency && echo --test-concurrency=2)

test-web: deps-test web test-tools node_modules/.package-lock.json
	$(call STAGE,began)
	ZANVIK_REPLAY=build-test/tools/zanvik-replay ZANVIK_WEB_DIR=build-web \
		node --test $(WEB_TEST_JOBS) tests/web/*.test.js
	$(call STAGE,ended)

node_modules/.package-lock.json: package.json package-lock.json
	PUPPETEER_SKIP_DOWNLOAD=1 PUPPETEER_SKIP_CHROME_DOWNLOAD=1 \
	PUPPETEER_SKIP_CHROME_HEADLESS_SHELL_DOWNLOAD=1 npm ci --no-audit --no-fund

# The replay fixtures on the game compiled to WebAssembly, under Node.
web-replays: web-node
	$(call STAGE,began)
	ZANVIK_WEB_NODE_DIR=$(CURDIR)/build-web-obj node --test tests/web/replays.test.mjs tests/web/numbers.test.mjs
	$(call STAGE,ended)

# One game on every machine of the determinism matrix.
determinism: deps-test tools test-tools web-node
	$(call STAGE,began)
	+$(if $(BUILD_JOBS),JOBS=$(JOBS)) bash tests/determinism/run.sh
	$(call STAGE,ended)

# The fuzzers: `make fuzz` runs each for FUZZ_SECONDS and keeps the inputs it
# finds in build-fuzz/ for the next run; `make fuzz-smoke` runs each over its
# checked-in corpus and then for 20 s, from that corpus alone.
fuzz-build: deps-test tools
	$(call STAGE,began)
	+$(call preset,fuzz,fuzz)
	$(call STAGE,ended)

fuzz: fuzz-build
	bash tests/fuzz/run.sh build-fuzz $(FUZZ_SECONDS)

fuzz-smoke: fuzz-build
	$(call STAGE,began)
	bash tests/fuzz/run.sh --fresh build-fuzz 20
	$(call STAGE,ended)

# Pace and cost: every measurement printed beside its target.
bench: deps-bench web node_modules/.package-lock.json
	+$(call preset,bench,bench)
	bash bench/run_all.sh build-bench build-web

# `make install` puts the game, its menu entry, icons and metainfo under
# PREFIX (DESTDIR stages them); `make uninstall` removes what it put down.
install: deps-run
	+$(call preset,game -DZANVIK_PAGE_URL='$(PAGE_URL)' -DCMAKE_INSTALL_PREFIX=$(PREFIX),game)
	DESTDIR="$(DESTDIR)" cmake --install build --strip

uninstall:
	@test -f build/install_manifest.txt || { echo "no install recorded in build" >&2; exit 1; }
	xargs -d '\n' rm -fv -- < build/install_manifest.txt

# The Debian package in build/; a packager gives the package's maintainer:
# make package MAINTAINER="Name <address>".
package: deps-package build
	cpack -G DEB --config build/CPackConfig.cmake -B build \
		$(if $(MAINTAINER),-D "CPACK_PACKAGE_CONTACT=$(MAINTAINER)")

# The Debian packages of one command's set (scripts/install-deps.sh); `make
# deps`: all a developer uses.
deps-run deps-package deps-web deps-test deps-bench:
	@bash scripts/install-deps.sh $(@:deps-%=%)

deps: deps-test

# Every preset's folder is build or build-NAME.
clean:
	rm -rf build build-*
