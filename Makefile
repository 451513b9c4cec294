# zanvik: `make run` plays the game, `make test` builds with warnings as errors
# and runs every test. Both install the Debian packages they need first.

BUILD_DIR ?= build
TEST_DIR ?= build-test
ASAN_DIR ?= build-asan
JOBS ?= $(shell nproc)

.PHONY: run test build deps clean

run: build
	@$(BUILD_DIR)/zanvik

build: deps-run
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The whole suite, then again under AddressSanitizer and UndefinedBehaviorSanitizer;
# then the page in chromium, the game on every build, and a short while of each fuzzer.
test: deps-test
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DZANVIK_WERROR=ON
	cmake --build $(TEST_DIR) -j $(JOBS)
	ctest --test-dir $(TEST_DIR) --output-on-failure -j $(JOBS)
	cmake -S . -B $(ASAN_DIR) -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON -DZANVIK_WERROR=ON -DZANVIK_SANITIZE=ON
	cmake --build $(ASAN_DIR) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	ctest --test-dir $(ASAN_DIR) --output-on-failure -j $(JOBS)
	$(MAKE) test-web
	$(MAKE) web-replays
	$(MAKE) determinism
	$(MAKE) fuzz-smoke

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
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DCMAKE_INSTALL_PREFIX=$(PREFIX)
	cmake --build $(BUILD_DIR) -j $(JOBS)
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
	cmake --build $(BENCH_DIR) -j $(JOBS)
	bash bench/run_all.sh $(BENCH_DIR) $(WEB_DIR)

# The print font, baked by a desktop tool from the desktop's own rendering
# into $(BAKED_DIR): the page prints in it, and so do the replays with no
# screen (under Node, in the fuzzers, on every build).
BAKED_DIR = $(WEB_OBJ_DIR)/baked

.PHONY: baked

baked: deps-run
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
	cmake --build $(BUILD_DIR) -j $(JOBS) --target zanvik-bake-face zanvik-icons
	mkdir -p $(BAKED_DIR)
	$(BUILD_DIR)/tools/zanvik-bake-face $(BAKED_DIR)/face.new
	@# Copied over only when it changes, so that nothing is rebuilt for nothing.
	cmake -E copy_if_different $(BAKED_DIR)/face.new $(BAKED_DIR)/face.cpp

# The browser edition: build-web/ holds index.html and all it loads, the
# game compiled with emscripten.
WEB_DIR ?= build-web
WEB_OBJ_DIR ?= build-web-obj
# Debian's emscripten needs Debian's node modules whichever node comes first.
EMSCRIPTEN_ENV = NODE_PATH=/usr/share/nodejs

.PHONY: web

web: deps-web baked
	$(EMSCRIPTEN_ENV) emcmake cmake -S web -B $(WEB_OBJ_DIR) -DZANVIK_WERROR=ON \
		-DZANVIK_FACE=$(CURDIR)/$(BAKED_DIR)/face.cpp \
		-DZANVIK_ICONS_TOOL=$(CURDIR)/$(BUILD_DIR)/packaging/zanvik-icons \
		-DZANVIK_SITE=$(CURDIR)/$(WEB_DIR)
	$(EMSCRIPTEN_ENV) cmake --build $(WEB_OBJ_DIR) -j $(JOBS)

# The page's tests, in Debian's chromium driven headless by puppeteer-core
# (npm ci installs it from the lockfile and downloads no browser), beside
# the desktop's zanvik-replay for the same scripts.
.PHONY: test-web

test-web: deps-test web node_modules/.package-lock.json
	cmake --build $(BUILD_DIR) -j $(JOBS) --target zanvik-replay
	ZANVIK_REPLAY=$(BUILD_DIR)/tools/zanvik-replay ZANVIK_WEB_DIR=$(WEB_DIR) \
		node --test tests/web/*.test.js

node_modules/.package-lock.json: package.json package-lock.json
	PUPPETEER_SKIP_DOWNLOAD=1 PUPPETEER_SKIP_CHROME_DOWNLOAD=1 \
	PUPPETEER_SKIP_CHROME_HEADLESS_SHELL_DOWNLOAD=1 npm ci --no-audit --no-fund

# The replay fixtures on the game compiled to WebAssembly, under Node, in the
# browser edition's own build: each trace must come out byte for byte as on
# the desktop, its numbers too.
.PHONY: web-replays

web-replays: web
	$(EMSCRIPTEN_ENV) cmake --build $(WEB_OBJ_DIR) -j $(JOBS) --target zanvik-replay-node zanvik-json-numbers-node
	ZANVIK_WEB_NODE_DIR=$(abspath $(WEB_OBJ_DIR)) node --test tests/web/replays.test.mjs tests/web/numbers.test.mjs

# The replay's fuzzers: the script reader, the numbers, and whole scripts
# played with no screen, each a libFuzzer program built with clang under
# AddressSanitizer and UndefinedBehaviorSanitizer, apart from the GCC builds.
# `make fuzz` runs each for FUZZ_SECONDS and keeps the inputs it finds in
# $(FUZZ_DIR) for the next run; `make fuzz-smoke` runs each over its
# checked-in corpus and then for 20 s, from that corpus alone.
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 180

.PHONY: fuzz fuzz-smoke fuzz-build

fuzz: fuzz-build
	bash tests/fuzz/run.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

fuzz-smoke: fuzz-build
	bash tests/fuzz/run.sh --fresh $(FUZZ_DIR) 20

fuzz-build: deps-test baked
	cmake -S tests/fuzz -B $(FUZZ_DIR) -DCMAKE_CXX_COMPILER=clang++ -DZANVIK_WERROR=ON \
		-DZANVIK_FACE=$(CURDIR)/$(BAKED_DIR)/face.cpp
	cmake --build $(FUZZ_DIR) -j $(JOBS)

# One game on every build: the replay with no screen compiled by GCC and by
# Clang, for arm64 under qemu-user and for WebAssembly under Node, gives every
# fixture's trace and one trace for a long session; the arm64 game must hold
# no fused multiply-add.
DETERMINISM_DIR ?= build-determinism

.PHONY: determinism

determinism: web
	$(EMSCRIPTEN_ENV) cmake --build $(WEB_OBJ_DIR) -j $(JOBS) --target zanvik-replay-node
	JOBS=$(JOBS) bash tests/determinism/run.sh $(DETERMINISM_DIR) $(WEB_OBJ_DIR)
