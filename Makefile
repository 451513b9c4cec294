# zanvik: `make run` plays the game, `make test` builds with warnings as errors
# and runs every test. Both install the Debian packages they need first.

BUILD_DIR ?= build
TEST_DIR ?= build-test
JOBS ?= $(shell nproc)

.PHONY: run test build deps clean

run: build
	@$(BUILD_DIR)/zanvik

build: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: deps
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DZANVIK_WERROR=ON
	cmake --build $(TEST_DIR) -j $(JOBS)
	ctest --test-dir $(TEST_DIR) --output-on-failure -j $(JOBS)

deps:
	@bash scripts/install-deps.sh

clean:
	rm -rf $(BUILD_DIR) $(TEST_DIR)
