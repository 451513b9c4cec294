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

# The whole suite, then again under AddressSanitizer and UndefinedBehaviorSanitizer.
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

# The Debian packages of one command's set (scripts/install-deps.sh says which);
# `make deps` installs everything a developer uses.
.PHONY: deps-run deps-package deps-web deps-test deps-bench
deps-run deps-package deps-web deps-test deps-bench:
	@bash scripts/install-deps.sh $(@:deps-%=%)

deps: deps-test

clean:
	rm -rf $(BUILD_DIR) $(TEST_DIR) $(ASAN_DIR) $(BENCH_DIR) $(WEB_DIR) $(WEB_OBJ_DIR)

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

# The browser edition: build-web/ holds index.html and all it loads. The
# print font and the icon are baked first by a desktop tool from the
# desktop's own rendering, then the game is compiled with emscripten.
WEB_DIR ?= build-web
WEB_OBJ_DIR ?= build-web-obj
# Debian's emscripten needs Debian's node modules whichever node comes first.
EMSCRIPTEN_ENV = NODE_PATH=/usr/share/nodejs

.PHONY: web

web: deps-web
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
	cmake --build $(BUILD_DIR) -j $(JOBS) --target zanvik-bake-face
	mkdir -p $(WEB_OBJ_DIR)/baked
	$(BUILD_DIR)/tools/zanvik-bake-face $(WEB_OBJ_DIR)/baked/face.new $(WEB_OBJ_DIR)/baked/icon.new
	@# Copied over only when they change, so that the page is not rebuilt for nothing.
	cmake -E copy_if_different $(WEB_OBJ_DIR)/baked/face.new $(WEB_OBJ_DIR)/baked/face.cpp
	cmake -E copy_if_different $(WEB_OBJ_DIR)/baked/icon.new $(WEB_OBJ_DIR)/baked/icon.txt
	$(EMSCRIPTEN_ENV) emcmake cmake -S web -B $(WEB_OBJ_DIR) -DZANVIK_WERROR=ON \
		-DZANVIK_FACE=$(CURDIR)/$(WEB_OBJ_DIR)/baked/face.cpp \
		-DZANVIK_ICON=$(CURDIR)/$(WEB_OBJ_DIR)/baked/icon.txt \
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
