# zanvik: `make run` plays the game; `make check` builds the tests and runs
# the fast ones, the loop while editing; `make test` builds with warnings as
# errors and runs every test. Each installs the Debian packages it needs first.

BUILD_DIR ?= build
TEST_DIR ?= build-test
ASAN_DIR ?= build-asan
JOBS ?= $(shell nproc)

# PAGE_URL: where the page is published (make PAGE_URL=https://...), so that
# the desktop copies a run as a link to it.
PAGE_URL ?=
BUILD_CONFIG = -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DZANVIK_PAGE_URL='$(PAGE_URL)'
# The test build compiles the game as the package does (-O2) but without the
# debugging information, which changes no instruction and costs a quarter of
# the compile; a debugger wants `make build`.
# The tests' own programs are linked by lld, in a third of the time; the game
# and its tools by the default linker, as packaged.
TEST_CONFIG = -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DBUILD_TESTING=ON -DZANVIK_WERROR=ON \
	-DZANVIK_TEST_LINKER=lld
# The sanitizers' reports need only line tables (-g1), not full debugging
# information; the game is compiled at -O1, as AddressSanitizer's makers
# advise, and the long test plays in three quarters of -O0's time (a test's
# own code stays at -O0, as everywhere). Clang builds them, in little more
# than half GCC's time; GCC's warnings are the test build's, and Clang's too
# are errors here. The game's and the tools' sources are compiled sixteen to
# a unit, as in `make determinism`: a fifth less time; the test build
# compiles them one by one.
ASAN_CONFIG = -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1" -DBUILD_TESTING=ON -DZANVIK_WERROR=ON -DZANVIK_SANITIZE=ON \
	-DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16 -DZANVIK_TEST_LINKER=lld
# Under `make test` every build shares make's job slots; on its own each
# takes JOBS.
BUILD_JOBS = $(if $(findstring jobserver,$(MAKEFLAGS)),,-j $(JOBS))
# Each stage of `make test` says when it began and ended, in seconds since
# the suite began, so that where its time goes can be read off its output.
TEST_BEGAN := $(shell date +%s)
STAGE = @echo "== $@ $(1) at $$(($$(date +%s) - $(TEST_BEGAN))) s"

.PHONY: run test check build deps clean

run: build
	@$(BUILD_DIR)/zanvik

build: deps-run
	cmake -S . -B $(BUILD_DIR) $(BUILD_CONFIG)
	+cmake --build $(BUILD_DIR) $(BUILD_JOBS)

# The loop while editing: the test build and the tests that take seconds
# (the game's, the window's and the replay fixtures'); not the package, the
# X server, the sanitizers, the page or the other builds.
check: test-build
	ctest --test-dir $(TEST_DIR) --output-on-failure -j $(JOBS) -LE full

# Everything: the suite, then again under AddressSanitizer and
# UndefinedBehaviorSanitizer; the page in chromium, the game on every build,
# and a short while of each fuzzer. The test build's tools come first, on
# every core: they bake the face and cut the icons that the page and the
# fuzzers are built with. Then the stages run side by side, sharing make's
# job slots, one more than the cores, for a stage that waits on a browser or
# runs one fuzzer at a time leaves a core to the others. Each stage's output
# comes whole when it ends. The page's tests, whose browser waits longest on
# real time, go first: only the rest of the test build shares the cores with
# the page's build, and the sanitizers' and the fuzzers' builds wait for it.
# The fuzzers, which run for a time and at a lower priority, fill what the
# others leave.
TEST_STAGES = test-web web-replays determinism test-desktop test-asan-long test-asan fuzz-smoke

test: deps-test node_modules/.package-lock.json
	+$(MAKE) -j $(shell echo $$(($(JOBS) + 1))) --output-sync=target --no-print-directory \
		TEST_BEGAN=$(TEST_BEGAN) HOST_DIR=$(TEST_DIR) HOST_CONFIG='$(TEST_CONFIG)' \
		HOST_BUILD=test-tools AFTER_PAGE=web $(TEST_STAGES)

.PHONY: test-tools test-build test-desktop test-asan

# The test build: the game, its tools and its tests, warnings as errors;
# first the tools that the other stages take from it: the face and the
# icons, and the replays that the page's tests and `make determinism` play.
HOST_TOOLS = zanvik-face zanvik-icons zanvik-replay zanvik-replay-headless

test-tools: deps-test
	$(call STAGE,began)
	cmake -S . -B $(TEST_DIR) $(TEST_CONFIG)
	+cmake --build $(TEST_DIR) $(BUILD_JOBS) --target $(HOST_TOOLS)
	$(call STAGE,ended)

test-build: test-tools
	$(call STAGE,began)
	+cmake --build $(TEST_DIR) $(BUILD_JOBS)
	$(call STAGE,ended)

test-desktop: test-build
	$(call STAGE,began)
	ctest --test-dir $(TEST_DIR) --output-on-failure -j $(JOBS)
	$(call STAGE,ended)

# The suite again under the sanitizers. What runs no code of the game's own
# (the package, the layout of the code, the menu entry) is not run again
# there. The long test (a million ticks) is built first and runs beside the
# rest of the build, which would otherwise wait for it at the end.
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

.PHONY: test-asan-long asan-long-built

test-asan: asan-long-built
	$(call STAGE,began)
	+cmake --build $(ASAN_DIR) $(BUILD_JOBS)
	$(SANITIZER_ENV) ctest --test-dir $(ASAN_DIR) --output-on-failure -j $(JOBS) -LE 'once|long'
	$(call STAGE,ended)

test-asan-long: asan-long-built
	$(call STAGE,began)
	$(SANITIZER_ENV) ctest --test-dir $(ASAN_DIR) --output-on-failure -L long
	$(call STAGE,ended)

# Under `make test` their build, and the fuzzers', wait for the page's
# (AFTER_PAGE), which the page's tests, the longest stage, wait for.
AFTER_PAGE =

asan-long-built: deps-test | $(HOST_BUILD) $(AFTER_PAGE)
	cmake -S . -B $(ASAN_DIR) $(ASAN_CONFIG)
	+cmake --build $(ASAN_DIR) $(BUILD_JOBS) --target EndlessGameTest

# The Debian packages of one command's set (scripts/install-deps.sh says which);
# `make deps` installs everything a developer uses.
.PHONY: deps-run deps-package deps-web deps-test deps-bench
deps-run deps-package deps-web deps-test deps-bench:
	@bash scripts/install-deps.sh $(@:deps-%=%)

deps: deps-test

clean:
	rm -rf $(BUILD_DIR) $(TEST_DIR) $(ASAN_DIR) $(BENCH_DIR) $(WEB_DIR) $(WEB_OBJ_DIR) $(FUZZ_DIR) $(DETERMINISM_DIR)

# Installing like a desktop program. `make install` puts the game, its menu
# entry, icons and metainfo under PREFIX (DESTDIR stages them elsewhere);
# `make uninstall` removes what the last install put down; `make package`
# builds the Debian package in $(BUILD_DIR), for `apt install ./zanvik_*.deb`.
PREFIX ?= /usr/local

.PHONY: install uninstall package

install: deps-run
	cmake -S . -B $(BUILD_DIR) $(BUILD_CONFIG) -DCMAKE_INSTALL_PREFIX=$(PREFIX)
	+cmake --build $(BUILD_DIR) $(BUILD_JOBS)
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --strip

uninstall:
	@test -f $(BUILD_DIR)/install_manifest.txt || { echo "no install recorded in $(BUILD_DIR)" >&2; exit 1; }
	xargs -d '\n' rm -fv -- < $(BUILD_DIR)/install_manifest.txt

# A packager gives the package's maintainer, with an address:
# make package MAINTAINER="Name <address>".
package: deps-package build
	cpack -G DEB --config $(BUILD_DIR)/CPackConfig.cmake -B $(BUILD_DIR) \
		$(if $(MAINTAINER),-D "CPACK_PACKAGE_CONTACT=$(MAINTAINER)")

# Pace and cost: a Release build with the benchmarks and the browser's page,
# then every measurement (benchmarks, pacing, CPU, memory, start-up, the page
# in headless chromium) printed beside its target.
BENCH_DIR ?= build-bench

.PHONY: bench

bench: deps-bench web node_modules/.package-lock.json
	cmake -S . -B $(BENCH_DIR) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DZANVIK_BENCH=ON
	+cmake --build $(BENCH_DIR) $(BUILD_JOBS)
	bash bench/run_all.sh $(BENCH_DIR) $(WEB_DIR)

# The print font, baked by a desktop tool from the desktop's own rendering
# into $(BAKED_DIR): the page prints in it, and so do the replays with no
# screen (under Node, in the fuzzers, on every build). The desktop build
# that bakes it and cuts the page's icons, and whose replays the page's tests
# and `make determinism` play, is HOST_DIR: the plain build, or the test
# build under `make test`, which is not built twice. There its tools
# (HOST_BUILD) are built first, and no other stage builds in its folder
# while the rest of it is built.
HOST_DIR = $(BUILD_DIR)
HOST_CONFIG = $(BUILD_CONFIG)
HOST_BUILD =
BAKED_DIR = $(HOST_DIR)/baked

.PHONY: baked host-replays

baked: deps-run $(HOST_BUILD)
ifeq ($(HOST_BUILD),)
	cmake -S . -B $(HOST_DIR) $(HOST_CONFIG)
	+cmake --build $(HOST_DIR) $(BUILD_JOBS) --target zanvik-face zanvik-icons
endif

host-replays: baked
ifeq ($(HOST_BUILD),)
	+cmake --build $(HOST_DIR) $(BUILD_JOBS) --target zanvik-replay zanvik-replay-headless
endif

# The browser edition: build-web/ holds index.html and all it loads, the
# game compiled with emscripten.
WEB_DIR ?= build-web
WEB_OBJ_DIR ?= build-web-obj
# Debian's emscripten needs Debian's node modules whichever node comes first.
EMSCRIPTEN_ENV = NODE_PATH=/usr/share/nodejs

.PHONY: web

web: deps-web baked
	$(call STAGE,began)
	$(EMSCRIPTEN_ENV) emcmake cmake -S web -B $(WEB_OBJ_DIR) -DZANVIK_WERROR=ON \
		-DZANVIK_FACE=$(CURDIR)/$(BAKED_DIR)/face.cpp \
		-DZANVIK_ICONS_TOOL=$(CURDIR)/$(HOST_DIR)/packaging/zanvik-icons \
		-DZANVIK_SITE=$(CURDIR)/$(WEB_DIR)
	+$(EMSCRIPTEN_ENV) cmake --build $(WEB_OBJ_DIR) $(BUILD_JOBS)
	$(call STAGE,ended)

# The page's tests, in Debian's chromium driven headless by puppeteer-core
# (npm ci installs it from the lockfile and downloads no browser), beside
# the desktop's zanvik-replay for the same scripts. Two files at once, each
# with its browser: most of a browser's time goes in waiting on the game's
# own clock. (A Node without --test-concurrency runs one at a time.)
WEB_TEST_JOBS = $(shell node --help 2>/dev/null | grep -q -- --test-concurrency && echo --test-concurrency=2)
.PHONY: test-web

test-web: deps-test web node_modules/.package-lock.json host-replays
	$(call STAGE,began)
	ZANVIK_REPLAY=$(HOST_DIR)/tools/zanvik-replay ZANVIK_WEB_DIR=$(WEB_DIR) \
		node --test $(WEB_TEST_JOBS) tests/web/*.test.js
	$(call STAGE,ended)

node_modules/.package-lock.json: package.json package-lock.json
	PUPPETEER_SKIP_DOWNLOAD=1 PUPPETEER_SKIP_CHROME_DOWNLOAD=1 \
	PUPPETEER_SKIP_CHROME_HEADLESS_SHELL_DOWNLOAD=1 npm ci --no-audit --no-fund

# The replay with no screen and the numbers' writer compiled for Node, in the
# browser edition's own build, once for the stages that run them.
.PHONY: web-node

web-node: web
	+$(EMSCRIPTEN_ENV) cmake --build $(WEB_OBJ_DIR) $(BUILD_JOBS) --target zanvik-replay-node zanvik-json-numbers-node

# The replay fixtures on the game compiled to WebAssembly, under Node: each
# trace must come out byte for byte as on the desktop, its numbers too.
.PHONY: web-replays

web-replays: web-node
	$(call STAGE,began)
	ZANVIK_WEB_NODE_DIR=$(abspath $(WEB_OBJ_DIR)) node --test tests/web/replays.test.mjs tests/web/numbers.test.mjs
	$(call STAGE,ended)

# The fuzzers: the replay's script reader, the numbers, whole scripts
# played with no screen, and a run's code as a link brings it, each a
# libFuzzer program built with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer, apart from the GCC builds. The game's sources
# are compiled sixteen to a unit, in half the time.
# `make fuzz` runs each for FUZZ_SECONDS and keeps the inputs it finds in
# $(FUZZ_DIR) for the next run; `make fuzz-smoke` runs each over its
# checked-in corpus and then for 20 s, from that corpus alone.
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 180

.PHONY: fuzz fuzz-smoke fuzz-build

fuzz: fuzz-build
	bash tests/fuzz/run.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

fuzz-smoke: fuzz-build
	$(call STAGE,began)
	bash tests/fuzz/run.sh --fresh $(FUZZ_DIR) 20
	$(call STAGE,ended)

fuzz-build: deps-test baked | $(AFTER_PAGE)
	$(call STAGE,began)
	cmake -S tests/fuzz -B $(FUZZ_DIR) -DCMAKE_CXX_COMPILER=clang++ -DZANVIK_WERROR=ON \
		-DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16 \
		-DZANVIK_FACE=$(CURDIR)/$(BAKED_DIR)/face.cpp
	+cmake --build $(FUZZ_DIR) $(BUILD_JOBS)
	$(call STAGE,ended)

# One game on every build: the replay with no screen compiled by GCC (the
# desktop build's own, HOST_DIR's) and by Clang, for arm64, 32-bit x86 and
# s390x under qemu-user and for WebAssembly under Node, gives every fixture's
# trace and one trace for a long session; the arm64 and s390x games must hold
# no fused multiply-add, the 32-bit x86 game no x87 arithmetic.
DETERMINISM_DIR ?= build-determinism

.PHONY: determinism

determinism: web-node host-replays
	$(call STAGE,began)
	+$(if $(BUILD_JOBS),JOBS=$(JOBS)) bash tests/determinism/run.sh $(DETERMINISM_DIR) \
		$(BAKED_DIR)/face.cpp $(HOST_DIR)/tools/zanvik-replay-headless \
		$(WEB_OBJ_DIR)/zanvik-replay-node.js
	$(call STAGE,ended)
